/*
 * Sets up the wheelchair's id and drop targets and links its seat to the same interaction hub.
 */
#include "game/bases/care/IOWheelChair.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/IOChair.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOWheelChair, "IOWheelChair");

void IOWheelChair::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, chair);
}

void IOWheelChair::Init() {
  IObject::Init();
  id = Core::ID::WHEELCHAIR;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::PORTAL});
}

void IOWheelChair::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  // IOChair puts a saved sitter back only when it has a hub, so the seat is given the
  // wheelchair's.
  if (IOChair* seat = chair.Get()) seat->SetISystem(GetISystem());
}

}  // namespace Core::Entities
