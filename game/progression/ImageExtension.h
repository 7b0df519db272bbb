#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class Image;
}

// Small helpers for UI images.
class ImageExtension {
 public:
  // Shows the image's object on the runner and ends after one frame. The speed and the easing
  // are accepted for the callers' sake; the image appears at once.
  static void FadeIn(engine::Image* image, engine::Component& runner, float speed = 1, int easing = 0);

 private:
  static engine::Routine Show(engine::Ref<engine::Image> image);
};
