#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class SceneObject;

// The mouse's pointer id; touches use the ids 0..9.
inline constexpr int kMousePointerId = -1;
inline constexpr int kMaxTouches = 10;

// One pointer's state at an event. The input system keeps one record per pointer and keeps it
// current, so a handler sees the latest position, the press that started the gesture and, for UI
// events, the element under the pointer.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 delta;          // movement since this pointer's previous event
  Vec2 pressPosition;  // where the current press began
  double pressTime = 0;  // unscaled world time of the press
  int clickCount = 0;    // 1 for a single press, 2 for a quick second press near the first...
  bool dragging = false;  // moved past the drag threshold since the press
  Ref<SceneObject> hitObject;    // UI: the element under the pointer at this event
  Ref<SceneObject> pressObject;  // UI: the element under the pointer at the press
};

}  // namespace engine
