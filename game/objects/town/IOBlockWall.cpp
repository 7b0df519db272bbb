/*
 * Catches objects released on the wall and drops them to a line measured from its position, once a
 * delayed callback has turned its colliders on.
 */
#include "game/objects/town/IOBlockWall.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOBlockWall, "IOBlockWall");

void IOBlockWall::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, baseLine);
}

void IOBlockWall::Init() {
  IObject::Init();
  id = Core::ID::WALL;
  ToggleAllColliders(false);
  LateExec([this] { EnableColliders(); }, engine::WaitSeconds(CollidersOffSeconds));
}

void IOBlockWall::EnableColliders() { ToggleAllColliders(true); }

bool IOBlockWall::OnHandleInteractee(IObject* interactee) {
  // Equal lower edges are accepted; false leaves the object unhandled.
  if (!interactee || interactee == this || interactee->Bottom() < Bottom()) return false;
  // Worked out again at each drop, so a moved wall counts from its current height: y 10 with
  // baseLine -4 gives 6.
  newBottom = transform().Position().y + baseLine;
  interactee->DropTo(newBottom, transform().Position().z - 1);
  return true;
}

}  // namespace Core::Entities
