/*
 * Sets up a stretcher that carries a separate bed entity and switches between two looks. Init
 * restricts where it may be dropped, shows it unfolded and hangs the bed under it; FromJSON
 * restores the record and then passes the hub on to the parts.
 */
#include "game/bases/town/IOHospitalBed.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/town/IOWrapper.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOHospitalBed, "IOHospitalBed");

void IOHospitalBed::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, bed);
  ENGINE_FIELD(v, ioWrapper);
  ENGINE_FIELD(v, fullBed);
  ENGINE_FIELD(v, foldedBed);
}

void IOHospitalBed::Init() {
  IObject::Init();
  id = Core::ID::HOSPITALBED;
  // Clears whatever the filter held before, so that only the six kinds added next are accepted.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({Core::ID::AMBULANCE, Core::ID::GROUND, Core::ID::WALL, Core::ID::BOUNDARIES,
                                  Core::ID::GAP, Core::ID::PORTAL});
  ShowFolded(false);
  if (IEBed* inner = bed.Get()) inner->SetParent(this, ioWrapper ? &ioWrapper->transform() : nullptr);
}

void IOHospitalBed::ShowFolded(bool folded) {
  // The two looks get opposite states, so with both present exactly one is switched on.
  if (engine::SceneObject* full = fullBed.Get()) full->SetActive(!folded);
  if (engine::SceneObject* small = foldedBed.Get()) small->SetActive(folded);
}

void IOHospitalBed::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  if (IEBed* inner = bed.Get()) inner->SetISystem(GetISystem());
  if (IOWrapper* part = ioWrapper.Get()) part->SetISystem(GetISystem());
}

}  // namespace Core::Entities
