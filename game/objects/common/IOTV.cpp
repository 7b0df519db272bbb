/*
 * Gives a tap object the TV's id and brings objects let go on its screen down to its foot.
 */
#include "game/objects/common/IOTV.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOTV::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, handleObstruct);
}

void IOTV::Init() { id = Core::ID::TV; }

bool IOTV::OnObstructInteractee(IObject* interactee) {
  // Equal bottoms pass: with the TV's bottom at 2, an object at 2 or 2.5 is dropped to 2, while
  // one at 1.9 is refused.
  if (!handleObstruct || !interactee || interactee->Bottom() < Bottom()) return false;
  interactee->DropTo(Bottom(), Position().z - 1);
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOTV, "IOTV");
