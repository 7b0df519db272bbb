/*
 * Keeps dropped objects as children of the ground and recomputes their depth from their own lower
 * edge.
 */
#include "game/objects/town/IEGroundForAll.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IEGroundForAll, "IEGroundForAll");

bool IEGroundForAll::OnHandleInteractee(IObject* interactee) {
  // Equal edges pass: on a ground whose lower edge is at 2, an object at 2 is taken and one at 1.9
  // is refused.
  if (!interactee || interactee->Bottom() < Bottom()) return false;
  interactee->SetParent(this);
  engine::Vec3 at = interactee->Position();
  interactee->SetPosition({at.x, at.y, GetZOrder(interactee->Bottom())});
  return true;
}

}  // namespace Core::Entities
