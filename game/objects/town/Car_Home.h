#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A toy car (id 8) that only rolls sideways between its two markers, at its starting height and
// depth, turning its wheels as it goes. It saves the entities directly under it.
class Car_Home : public IOSimple {
 public:
  static constexpr float DegreesPerUnit = 57.29578f;  // one radian of wheel turn per unit rolled
  static constexpr float MaxSpeed = 10;               // units per second the car follows the finger

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> leftSide, RightSide;  // the ends of its track; none: no limit there
  std::vector<engine::Ref<engine::SceneObject>> tyre;    // the wheels

  // Run-time state:
  engine::Vec3 initPos;
  float leftLimit = 0, rightLimit = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 8 accepting grounds (4) and walls (5) only (not the prop's set-up); it follows the finger
  // sideways only.
  void Init() override;
  // While dragged: toward the finger by at most 10 x the frame time, x within the track, at its
  // starting height and depth.
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  // The wheels turn with the move.
  void OnMoved(engine::Vec2 step) override;
  // The object record (or {"name"} without one) plus "children": the records of the entities
  // directly under it.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Each saved child record goes to the direct child of its "name", bound to the hub; a record
  // naming no child is logged and skipped.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
