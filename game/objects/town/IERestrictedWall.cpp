/*
 * Applies the restricted-zone rules to a wall. Characters are shrunk before IEWall handles them,
 * and luggage goes to IEWall at its own size. Everything else is handed to SendAway, whose last
 * callback repeats the object's drop through ReleasedObject.
 */
#include "game/objects/town/IERestrictedWall.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/IObject.h"
#include "game/objects/town/RestrictedZone.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IERestrictedWall, "IERestrictedWall");

void IERestrictedWall::VisitFields(engine::FieldVisitor& v) {
  IEWall::VisitFields(v);
  ENGINE_FIELD(v, moveToPos);
}

bool IERestrictedWall::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  switch (RestrictedZone::KindOf(*interactee)) {
    case RestrictedZone::Kind::Character:
      RestrictedZone::Shrink(*interactee);
      IEWall::OnHandleInteractee(interactee);
      return true;
    case RestrictedZone::Kind::Luggage:
      // Unlike on the restricted ground, luggage gets the base's handling here. The base's answer
      // is ignored, so the drop counts as taken either way.
      IEWall::OnHandleInteractee(interactee);
      return true;
    case RestrictedZone::Kind::Other:
      break;
  }
  engine::Ref<IERestrictedWall> self = this;
  return RestrictedZone::SendAway(
      *this, *interactee, moveToPos.Get(), [this, interactee] { return IEWall::OnHandleInteractee(interactee); },
      [self](IObject* moved) {
        if (self) self->ReleasedObject(moved);
      });
}

void IERestrictedWall::ReleasedObject(IObject* obj) {
  if (obj) obj->OnReleased();
}

}  // namespace Core::Entities
