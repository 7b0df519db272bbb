#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

class IEBed;

// The movable hospital bed (entity id HOSPITALBED): a prop carrying a bed a character lies in.
// Partial: only what the hospital lift needs (its id, its inner bed and the bed's binding); no wheels or stretcher yet.
class IOHospitalBed : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<IEBed> bed;  // the inner bed a sleeper lies in; default none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id HOSPITALBED; it may be dropped on the ground or into a lift.
  void Init() override;
  // The base record, and the inner bed joins the hospital bed's hub.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
