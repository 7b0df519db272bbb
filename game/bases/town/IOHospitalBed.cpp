/*
 * Sets up the bed's id and drop partners, and passes its hub on to the inner bed when a record is
 * loaded.
 */
#include "game/bases/town/IOHospitalBed.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOHospitalBed, "IOHospitalBed");

void IOHospitalBed::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, bed);
}

void IOHospitalBed::Init() {
  IObject::Init();
  id = Core::ID::HOSPITALBED;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::PORTAL});
}

void IOHospitalBed::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  // Comes after the base has read the record; without an inner bed nothing is passed on.
  if (IEBed* inner = bed.Get()) inner->SetISystem(GetISystem());
}

}  // namespace Core::Entities
