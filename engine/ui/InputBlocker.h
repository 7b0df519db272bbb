#pragma once

#include "engine/core/Component.h"

namespace engine {

// While active and enabled, every new pointer press is swallowed: neither the UI nor the world
// receives it (a loading screen, a transition). Presses already under way finish normally.
class InputBlocker : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool blocking_ = false;
};

}  // namespace engine
