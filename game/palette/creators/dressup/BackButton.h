#pragma once

#include "game/palette/creators/dressup/ColliderPress.h"

namespace DressUp {

// A press on it loads "MainScene" straight through the engine, past the scene history. Without
// such a scene in the build the press is logged and nothing changes.
class BackButton : public ColliderPress {
 public:
  static constexpr const char* kScene = "MainScene";

  void OnColliderPressed() override;
};

}  // namespace DressUp
