/*
 * Carries riders down a slide in two stages. OnHandleInteractee checks the rider, attaches it and
 * moves it to the top; when that move finishes, its callback calls CharacterPlaced, which starts
 * the Slide routine. The routine moves the rider toward the end and then releases it. Progress
 * lives in the routine's own locals, not in the slide, so each rider has its own.
 */
#include "game/locations/monsterhouse/IESlide.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;

void IESlide::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, moveFrom);
  ENGINE_FIELD(v, moveTo);
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, speed);
  ENGINE_FIELD(v, slideAudio);
  ENGINE_FIELD(v, onlyFourLegged);
  ENGINE_FIELD(v, onlyTwoLegged);
}

void IESlide::Init() {
  id = Core::ID::SLIDE;
  slideAudio = SoundKey(slideAudio, "");
}

bool IESlide::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  // With both limits set nothing can ride, since one id cannot equal both values.
  if (onlyFourLegged && interactee->id != Core::ID::FOUR_LEGGED) return false;
  if (onlyTwoLegged && interactee->id != Core::ID::CHARACTER) return false;
  engine::SceneObject* top = moveFrom.Get();
  if (!top || !moveTo) {
    GetWorld().GetLog().Warningf("{}: the slide has no top or end; nothing rides it", Owner().Name());
    return false;
  }
  engine::SceneObject* under = content.Get();
  interactee->SetParent(this, under ? &under->transform() : nullptr);
  auto climb = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt);
  // The callback runs later, so it holds a Ref rather than this and does nothing if the slide is
  // gone by then.
  engine::Ref<IESlide> self(this);
  climb->OnFinish.Add([self](IObject* rider) {
    if (IESlide* slide = self.Get()) slide->CharacterPlaced(rider);
  });
  interactee->MoveTo(top->transform().Position(), climb, false);
  return true;
}

void IESlide::CharacterPlaced(IObject* rider) {
  if (rider) StartRoutine(Slide(engine::Ref<IObject>(rider)));
}

void IESlide::OnSlideEnded(IObject* rider) {
  if (rider) rider->OnReleased();
}

engine::Routine IESlide::Slide(engine::Ref<IObject> rider) {
  IObject* start = rider.Get();
  engine::SceneObject* end = moveTo.Get();
  if (!start || !end) co_return;
  // Both ends are read once, so the path stays a fixed straight line even if the slide moves
  // during the ride.
  const engine::Vec3 from = start->transform().Position();
  const engine::Vec3 to = end->transform().Position();
  start->ToggleAllColliders(false);
  PlayOneShot(slideAudio, 1);
  float t = 0;
  while (true) {
    IObject* object = rider.Get();
    if (!object) co_return;
    // The finish is tested before the step, so the rider is let go one frame after t passes 1.
    // Speed must be above 0 or t never gets there; at 0.5 the run takes about 2 seconds.
    if (t > 1) {
      object->ToggleAllColliders(true);
      object->OnReleased();
      co_return;
    }
    t += static_cast<float>(GetWorld().DeltaTime()) * speed;
    const float p = std::clamp(engine::easing::EaseInOutQuad(0, 1, t), 0.f, 1.f);
    object->transform().SetPosition(from + (to - from) * p);
    co_await engine::WaitNextFrame();
  }
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IESlide, "IESlide");
