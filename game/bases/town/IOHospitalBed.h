#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}
class IOWrapper;

namespace Core::Entities {

class IEBed;

// The hospital stretcher (id 5032): a movable bed a patient lies on. It goes into an ambulance
// (folded there), onto grounds, walls, boundaries and gaps, and into the hospital lift.
class IOHospitalBed : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<IEBed> bed;                  // where a patient lies; none
  engine::Ref<IOWrapper> ioWrapper;        // the movable part the bed hangs under; none: the stretcher itself
  engine::Ref<engine::SceneObject> fullBed;    // the unfolded look; may be absent
  engine::Ref<engine::SceneObject> foldedBed;  // the folded look; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5032 accepting exactly the ambulance (5031), grounds (4), walls (5), boundaries (26), gaps
  // (48) and the lift (5033); unfolded, its bed under its movable part.
  void Init() override;
  // The base record; the bed and the movable part join the stretcher's hub.
  void FromJSON(const nlohmann::json& node) override;
  // Folded (in an ambulance) or unfolded.
  void ShowFolded(bool folded);
};

}  // namespace Core::Entities
