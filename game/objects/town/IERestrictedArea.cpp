/*
 * Sorts what is dropped on a restricted ground by the kind RestrictedZone gives it. Characters are
 * shrunk and passed to the main ground, luggage is accepted untouched, and the rest goes to
 * SendAway. SendAway gets the main ground's handling as one callback and ReleasedObject as the
 * other.
 */
#include "game/objects/town/IERestrictedArea.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/IObject.h"
#include "game/objects/town/RestrictedZone.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IERestrictedArea, "IERestrictedArea");

void IERestrictedArea::VisitFields(engine::FieldVisitor& v) {
  IEMainGround::VisitFields(v);
  ENGINE_FIELD(v, moveToPos);
}

bool IERestrictedArea::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  switch (RestrictedZone::KindOf(*interactee)) {
    case RestrictedZone::Kind::Character:
      RestrictedZone::Shrink(*interactee);
      IEMainGround::OnHandleInteractee(interactee);
      return true;
    case RestrictedZone::Kind::Luggage:
      return true;
    case RestrictedZone::Kind::Other:
      break;
  }
  // The ground may be gone by the time the object has been moved, so the callback holds a
  // reference it can test.
  engine::Ref<IERestrictedArea> self = this;
  return RestrictedZone::SendAway(
      *this, *interactee, moveToPos.Get(), [this, interactee] { return IEMainGround::OnHandleInteractee(interactee); },
      [self](IObject* moved) {
        if (self) self->ReleasedObject(moved);
      });
}

void IERestrictedArea::ReleasedObject(IObject* obj) {
  if (obj) obj->OnReleased();
}

}  // namespace Core::Entities
