#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

// A ball stand (id 4147): one object stands upright on its base line. Its record is the beach
// chair's ("child"); it belongs in a wrapper.
class IOBallStand : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 baseLine;  // local point of the stand's base line; (0, 0, 0)

  // Run-time state:
  engine::Ref<IObject> child;  // the object on the stand, or none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 4147.
  void Init() override;
  // One object at a time: upright, its centre half its height above the base line.
  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildRemoved(IEntity* removed) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
