#pragma once

#include <limits>

#include "game/core/entities/IEGround.h"

namespace Core::Entities {

// The scene's main ground: the last resort of every drop. Besides the depth it keeps objects
// inside the scene: not left or right of the hub's box, not below the camera's lower edge.
class IEMainGround : public IEGround {
 public:
  // Without a hub box or camera there is no limit on that side.
  float leftLimit = std::numeric_limits<float>::lowest();
  float rightLimit = std::numeric_limits<float>::max();
  float bottomLimit = std::numeric_limits<float>::lowest();

  // The ground's set-up, then the limits, taken once from the hub's box and camera.
  void Init() override;
  // Takes every object: gives it the depth of its lower edge and moves it back inside the limits.
  bool OnHandleInteractee(IObject* interactee) override;
};

}  // namespace Core::Entities
