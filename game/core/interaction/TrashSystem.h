#pragma once

#include "engine/core/Component.h"

namespace Core::Systems {

// The scene's trash, made by the hub on its creation.
class TrashSystem : public engine::Component {
 public:
  virtual void Init() {}
};

}  // namespace Core::Systems
