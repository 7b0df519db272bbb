#pragma once

#include "engine/math/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A touch as seen during one frame: a finger that went down this frame is Began (even if it also
// moved), one that was lifted this frame is Ended, and it is gone the frame after.
struct Touch {
  int pointerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 delta;  // movement during this frame
};

}  // namespace engine
