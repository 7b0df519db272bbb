#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

// A clothes hanger (id 4169) that never moves: one piece of body wear (id 13) hangs on it, shown
// hanging; a touch lifts the item off. Its record is the beach chair's ("child"); it belongs in a
// wrapper.
class IOHanger : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 hangPoint;  // local point where the item hangs; (0, 0, 0)

  // Run-time state:
  engine::Ref<IObject> child;  // the hanging item, or none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 4169, static.
  void Init() override;
  // Only body wear, and only while nothing hangs.
  bool OnHandleInteractee(IObject* interactee) override;
  // The touch goes to the hanging item; with none it is refused.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  void OnChildRemoved(IEntity* removed) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
