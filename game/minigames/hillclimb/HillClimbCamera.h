#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Keeps the camera over the hill-climb car: every physics step at the target's x and y, z -10.
class HillClimbCamera : public engine::Component {
 public:
  static constexpr float Depth = -10;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> target;  // what the camera follows, the car's body; none: it stays

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFixedStep() override;
};
