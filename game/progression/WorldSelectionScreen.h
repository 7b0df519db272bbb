#pragma once

#include "engine/core/Component.h"

// The world-selection menu: on its first frame hands the hub among its parents to every world and
// scene tile below it, so tiles made outside the hub's own tree are tapped through it too.
class WorldSelectionScreen : public engine::Component {
 public:
  void OnStart() override;
};
