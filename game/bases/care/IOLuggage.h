#pragma once

#include "game/core/entities/IOSimple.h"

namespace Core::Entities {

// A suitcase: an ordinary prop that is never held in a hand and slides only between the scene's
// markers "leftLimit" and "rightLimit".
class IOLuggage : public IOSimple {
 public:
  // Run-time state:
  float leftLimit = 0, rightLimit = 0;  // world x of the markers; 0 when a marker is missing

  // The prop's set-up without the hand (101); the limits from the markers.
  void Init() override;
  // x kept within the limits (when either is not 0), then the prop's update.
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
};

}  // namespace Core::Entities
