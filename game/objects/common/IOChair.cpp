/*
 * Seats one object at a time by parenting it, moving it to the seat point and recording it as the
 * child, a record that doubles as the occupied flag until the removal callback clears it.
 */
#include "game/objects/common/IOChair.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/RestPoint.h"

namespace Core::Entities {

void IOChair::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, isCharacterOnly);
  ENGINE_FIELD(v, animator);
}

void IOChair::Init() {
  IObject::Init();
  id = Core::ID::CHAIR;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::GROUNDSURFACE, Core::ID::WALL});
}

bool IOChair::OnHandleInteractee(IObject* interactee) {
  if (!interactee || child) return false;
  if (isCharacterOnly && interactee->id != Core::ID::CHARACTER && interactee->id != Core::ID::FOUR_LEGGED) return false;
  interactee->SetParent(this);
  engine::Vec3 target = restPoint;
  // The object's own rest point is laid on the seat's: seat x 2 and object x 0.5 give 1.5. Depth
  // stays the seat's.
  if (auto* rest = interactee->GetComponent<Core::RestPoint>()) {
    target.x -= rest->restPoint.x;
    target.y -= rest->restPoint.y;
  }
  interactee->MoveTo(target, nullptr, true);
  child = interactee;
  childAttached.Invoke(interactee);
  if (engine::Animator* seatAnimator = animator.Get()) seatAnimator->SetTrigger("chair occupied");
  return true;
}

void IOChair::OnChildRemoved(IEntity* removed) {
  // The comparison keeps the seat taken when some other child leaves.
  if (removed && removed == child.Get()) child.Reset();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOChair, "IOChair");
