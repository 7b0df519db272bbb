#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// The loading screen's backdrop camera. It survives scene changes and shows one animated backdrop,
// chosen at random, in front of it.
class CameraRenderer : public engine::Component {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> backdrops;  // one, at random, copied to (0, 0, 15); default none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
};
