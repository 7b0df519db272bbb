/*
 * Runs a timed ride as one coroutine, started by the seat's event. StartCar stores the rider in
 * child, and MoveCar then works the door, slides the body between the two markers, hands the rider
 * to the palette and brings the body back. Missing parts skip their own step, while the waits run
 * regardless.
 */
#include "game/objects/town/IOCab.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Easing.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOCab, "IOCab");

void IOCab::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, chair);
  ENGINE_FIELD(v, door);
  ENGINE_FIELD(v, carRigg);
  ENGINE_FIELD(v, carAnim);
  ENGINE_FIELD(v, carStartSound);
  ENGINE_FIELD(v, starts);
  ENGINE_FIELD(v, ends);
}

void IOCab::Init() {
  IObject::Init();
  id = Core::ID::CAR;
  if (IOChair* seat = chair.Get()) {
    // The callback holds a Ref and tests it, because the seat's event may be raised when the cab
    // is no longer there.
    engine::Ref<IOCab> self = this;
    seat->OnObjectAdded.Add([self](IObject* obj) {
      if (self) self->StartCar(obj);
    });
  }
  carStartSound = SoundKey(carStartSound, "");
}

void IOCab::StartCar(IObject* obj) {
  // Anything but a character gives null here: the ride still runs, but the hand-over in the middle
  // is skipped.
  child = dynamic_cast<Character_2::CharacterBehaviour*>(obj);
  StartRoutine(MoveCar());
}

void IOCab::SetDoor(int state) {
  if (auto* d = door.Get()) {
    d->currentState = state;
    d->UpdateState();
  }
}

engine::Routine IOCab::MoveCar() {
  IObject* body = carRigg ? carRigg.Get() : this;
  auto ride = Library::LerpFunction::GetLerpFunction(engine::easing::EaseInQuart, 0.025f, std::nullopt);
  SetDoor(0);
  if (engine::Animator* a = carAnim.Get()) a->Play("anim1");
  co_await engine::WaitSeconds(2);
  // The body snaps to the start marker first, so the ride begins there wherever the body stood.
  if (starts) body->SetPosition(starts->transform().Position());
  if (ends) body->MoveTo(ends->transform().Position(), ride, false);
  PlayOneShot(carStartSound, 1);
  // A fixed wait, not tied to the end of the move: a slower ride curve would need a longer wait
  // here.
  co_await engine::WaitSeconds(5);
  if (Character_2::CharacterBehaviour* rider = child.Get()) {
    SetDoor(1);
    if (rider->animator) rider->animator->Play("Idle");
    co_await engine::WaitSeconds(0.05);
    if (auto* palette = Core::Systems::Palette::CharacterPalette::Current())
      if (auto* content = palette->content.Get()) content->OnCharacterDropped(child.Get());
    co_await engine::WaitSeconds(0.05);
    // child is read again after the wait, since the character may have gone in the meantime.
    if (Character_2::CharacterBehaviour* back = child.Get()) back->ScaleInPalette();
    co_await engine::WaitSeconds(0.05);
    SetDoor(0);
  }
  co_await engine::WaitSeconds(5);
  // The same snap in reverse: the way back begins exactly at the end marker.
  if (ends) body->SetPosition(ends->transform().Position());
  if (starts) body->MoveTo(starts->transform().Position(), ride, false);
}

}  // namespace Core::Entities
