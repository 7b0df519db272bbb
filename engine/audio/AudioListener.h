#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ear of the scene (usually on the camera). Its volume is one for the whole world, the product of
// every source's volume it hears; it lives in the world's AudioSystem and starts at 1 in each world.
class AudioListener : public Component {
 public:
  static float Volume();
  static void SetVolume(float volume);  // clamped to [0, 1]; ignored when no world is running
};

}  // namespace engine
