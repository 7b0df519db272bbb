#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the UI below it to its own rectangle: elements outside it are neither drawn nor hit
// (a scroll view's viewport, for instance).
class RectMask : public Component {
 public:
  // Whether a screen point lies inside every enabled mask above (or on) the object.
  static bool AllowsScreenPoint(const SceneObject& object, Vec2 screen);
};

}  // namespace engine
