#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// What one activation pass found to do, shared by the object tree and the world that runs the hooks.
struct SceneObject::ActivationChanges {
  std::vector<Ref<Component>> create, enable, disable;
  std::vector<Ref<SceneObject>> deactivated;
  void Clear() {
    create.clear();
    enable.clear();
    disable.clear();
    deactivated.clear();
  }
};

}  // namespace engine
