/*
 * Watches the tap state on each update and lets the touch shape and the slot objects follow it.
 * The shape changes at once, while the slots wait until the state has lasted its duration. IUpdate
 * finds a change by comparing currentState with the last state it applied.
 */
#include "game/locations/monsterhouse/IOMysteryBox.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/core/util/Collider2DExtension.h"

namespace Fablewick::DidivurAvuvo {

void IOMysteryBox::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, Slots);
  ENGINE_FIELD(v, openDoorTouchCollider);
  ENGINE_FIELD(v, closeDuration);
  ENGINE_FIELD(v, openDuration);
}

void IOMysteryBox::Init() {
  IOSimpleTap::Init();
  id = DidivurAvuvo_ID::MYSTERY_BOX;
  closeDoorTouchCollider = IOAnimatedDoor::MakeClosedTouchShape(*this);
}

void IOMysteryBox::IUpdate() {
  // In other states the touch shape and the slots stay as they are.
  if (currentState != 0 && currentState != 1) return;
  const bool open = currentState == 1;
  engine::Collider2D* touch = TouchCollider();
  engine::Collider2D* shape = open ? openDoorTouchCollider.Get() : closeDoorTouchCollider.Get();
  if (touch && shape && shape != touch) Library::Extensions::Collider2DExtension::CopyFrom(*touch, *shape);
  // appliedState_ starts at -1, so the first update in state 0 or 1 also counts as a change and
  // starts the clock.
  if (appliedState_ != currentState) {
    appliedState_ = currentState;
    stateSince_ = GetWorld().Time();
  }
  // With openDuration 0.5 and the opening seen at time 10, the slots are switched on from 10.5.
  // Later updates set them again, which covers objects added afterwards.
  if (GetWorld().Time() - stateSince_ < (open ? openDuration : closeDuration)) return;
  for (const auto& slot : Slots)
    if (engine::SceneObject* shown = slot.Get()) shown->SetActive(open);
}

bool IOMysteryBox::OnObstructInteractee(Core::Entities::IObject* interactee) {
  return Core::Entities::IOChair::DropAtFoot(*this, interactee);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOMysteryBox, "IOMysteryBox");
