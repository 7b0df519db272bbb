/*
 * Handles an object dropped on the area by sending it to one of the area's side edges, level with
 * the area's bottom; a null object is refused.
 */
#include "game/core/entities/Restrictedarea_CC.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

void Restrictedarea_CC::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, side);
}

void Restrictedarea_CC::Init() { id = Core::ID::BOUNDARIES; }

bool Restrictedarea_CC::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  float line = side == Side::RIGHT ? Left() : Right();
  engine::Vec3 p = interactee->Position();
  // With side RIGHT, an area whose left edge is at 5 and an object 2 wide, the object's left edge
  // goes to 3.
  float x = interactee->PositionAfterSettingLeft(line - interactee->Width()).x;
  interactee->MoveTo(x, Bottom(), p.z, nullptr, false);
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::Restrictedarea_CC, "Restrictedarea_CC");
