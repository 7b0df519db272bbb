/*
 * Adds timing and slot control to the tap counter, with state 0 as closed and 1 as open. A state
 * change is stamped with the world time, by UpdateState or, failing that, by IUpdate. IUpdate
 * keeps the live touch collider in the shape for the state and, once the state's duration has
 * passed, calls SwitchSlots on every run. That repetition is what brings objects placed in a slot
 * later into line with the door.
 */
#include "game/bases/locations/IOAnimatedDoor.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/core/util/Collider2DExtension.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;

// The closed touch shape is not among the fields, because OnCreate finds or builds it.
void IOAnimatedDoor::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, playAnotherAnimation);
  ENGINE_FIELD(v, anotherAnim);
  ENGINE_FIELD(v, Slots);
  ENGINE_FIELD(v, openDoorTouchCollider);
  ENGINE_FIELD(v, closeDuration);
  ENGINE_FIELD(v, openDuration);
  ENGINE_FIELD(v, openDoorSound);
  ENGINE_FIELD(v, closeDoorSound);
  ENGINE_FIELD(v, DefaultOpen);
  ENGINE_FIELD(v, DefaultClose);
  ENGINE_FIELD(v, idleAnimObj);
  ENGINE_FIELD(v, stillObj);
  ENGINE_FIELD(v, obstructHandle);
}

void IOAnimatedDoor::OnCreate() {
  IOSimpleTap::OnCreate();
  if (!closeDoorTouchCollider) closeDoorTouchCollider = MakeClosedTouchShape(*this);
}

engine::Collider2D* IOAnimatedDoor::MakeClosedTouchShape(IObject& door) {
  engine::Collider2D* touch = door.TouchCollider();
  // Reusing the copied child also avoids taking the template's current touch shape for the closed
  // one, which it would not be if the template stood open.
  if (!touch) return nullptr;
  // A copy of a door brings its template's closed shape along.
  if (engine::SceneObject* copied = door.Owner().FindChild("Close Door Touch Collider"))
    if (auto* shape = copied->GetComponent<engine::Collider2D>()) return shape;
  engine::SceneObject* holder = door.GetWorld().CreateObject("Close Door Touch Collider", &door.Owner());
  // The holder only stores a shape; IUpdate copies it onto the door's live touch collider.
  holder->SetActive(false);
  engine::Collider2D* copy = nullptr;
  // The copy is a polygon only for a polygon source; any other kind of touch collider gets a box.
  if (dynamic_cast<engine::PolygonCollider2D*>(touch)) copy = holder->AddComponent<engine::PolygonCollider2D>();
  else copy = holder->AddComponent<engine::BoxCollider2D>();
  Library::Extensions::Collider2DExtension::CopyFrom(*copy, *touch);
  return copy;
}

void IOAnimatedDoor::Init() {
  // With simulateTapOnStart set, the base calls this class's UpdateState from here, so the start
  // state is timed from set-up.
  IOSimpleTap::Init();
  if (closeDoorSound.empty()) closeDoorSound = DefaultClose;
  if (openDoorSound.empty()) openDoorSound = DefaultOpen;
  // Without a sound player the door keeps no keys.
  const bool heard = SoundPlayer() != nullptr;
  closeDoorSound = heard ? SoundKey(closeDoorSound, DefaultClose) : std::string();
  openDoorSound = heard ? SoundKey(openDoorSound, DefaultOpen) : std::string();
}

bool IOAnimatedDoor::OnTap(engine::Vec2 point, int pointerId) {
  // The base may refuse the tap because it hit one of children. The state is then unchanged, yet
  // the steps below still run for it and the answer stays true.
  IOSimpleTap::OnTap(point, pointerId);
  if (playAnotherAnimation)
    if (engine::Animator* second = anotherAnim.Get()) second->Play(fmt::format("anim{}", currentState));
  if (idleAnimObj && stillObj) {
    // Opening swaps the pictures at once; closing waits closeDuration before the idle animation
    // returns.
    if (currentState != 0) {
      idleAnimObj->SetActive(false);
      stillObj->SetActive(true);
    } else {
      engine::Ref<engine::SceneObject> idle = idleAnimObj, still = stillObj;
      LateExec(
          [idle, still] {
            // Both objects are tested again because either may be gone by the time the delay ends.
            if (still) still->SetActive(false);
            if (idle) idle->SetActive(true);
          },
          engine::WaitSeconds(closeDuration));
    }
  }
  return true;
}

void IOAnimatedDoor::UpdateState() {
  IOSimpleTap::UpdateState();
  // Only a real change restarts the clock, so applying the same state again does not delay the
  // slots.
  if (appliedState_ != currentState) {
    appliedState_ = currentState;
    stateSince_ = GetWorld().Time();
  }
}

void IOAnimatedDoor::IUpdate() {
  // The door has shapes and durations for two states only; in any other, colliders and slots stay
  // as they are.
  if (currentState != 0 && currentState != 1) return;
  const bool open = currentState == 1;
  engine::Collider2D* touch = TouchCollider();
  engine::Collider2D* shape = open ? openDoorTouchCollider.Get() : closeDoorTouchCollider.Get();
  if (touch && shape && shape != touch) Library::Extensions::Collider2DExtension::CopyFrom(*touch, *shape);
  // This catches a state set through SetCurrentState, which does not call UpdateState.
  if (appliedState_ != currentState) {
    appliedState_ = currentState;
    stateSince_ = GetWorld().Time();
  }
  // With openDuration 0.5 and a door opened at 10.0, the slots keep their previous setting until
  // the first update at or after 10.5.
  if (GetWorld().Time() - stateSince_ < (open ? openDuration : closeDuration)) return;
  SwitchSlots(open);
}

void IOAnimatedDoor::SwitchSlots(bool enabled) {
  slotsShut_ = !enabled;
  bool anyObject = false;
  for (const auto& slotRef : Slots) {
    engine::SceneObject* slot = slotRef.Get();
    if (!slot) continue;
    if (auto* own = slot->GetComponent<engine::Collider2D>()) own->SetEnabled(enabled);
    // An object may carry touch, main and interactee colliders; all three are switched, since one
    // left enabled could still be found behind a closed door.
    for (IObject* object : slot->GetComponentsInChildren<IObject>(true)) {
      anyObject = true;
      if (engine::Collider2D* c = object->TouchCollider()) c->SetEnabled(enabled);
      if (engine::BoxCollider2D* c = object->MainCollider()) c->SetEnabled(enabled);
      if (engine::Collider2D* c = object->InteracteeCollider()) c->SetEnabled(enabled);
    }
  }
  // The door's own main collider follows the slots only when a slot holds an object; with empty
  // slots it keeps its setting.
  if (anyObject && !obstructHandle)
    if (engine::BoxCollider2D* own = MainCollider()) own->SetEnabled(enabled);
}

bool IOAnimatedDoor::OnObstructInteractee(IObject* interactee) {
  // Any state but 1 counts as closed here. For a door bottom at 2, an object whose bottom is at
  // 1.5 is refused, while one at 2 or 3 is dropped to 2.
  if (!interactee || interactee->Bottom() < Bottom() || currentState == 1) return false;
  interactee->DropTo(Bottom(), transform().Position().z - 1);
  return true;
}

// OnTap does not use these two; the sound of a tap comes from tapSounds through the base.
void IOAnimatedDoor::PlayDoorOpenSound() { PlayOneShot(openDoorSound, 1); }

void IOAnimatedDoor::PlayDoorCloseSound() { PlayOneShot(closeDoorSound, 1); }

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOAnimatedDoor, "IOAnimatedDoor");
