#pragma once

#include "engine/core/Component.h"

// Sizes its own rectangle to the canvas's reference height at the screen's aspect ratio.
class SetCanvas : public engine::Component {
 public:
  void OnCreate() override;
};
