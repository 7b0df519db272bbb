/*
 * Adapts IOBall by flipping gravity on a random draw and deriving a drift direction from each
 * move.
 */
#include "game/objects/town/IOBalloon.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

void IOBalloon::Init() {
  IOBall::Init();
  if (GetWorld().Rand().Range(0, 2) == 1) gravity = -gravity;
}

void IOBalloon::OnMoved(engine::Vec2 step) {
  Roll(step);
  const float length = std::sqrt(step.x * step.x + step.y * step.y);
  // Avoids dividing by a length near zero.
  if (length < 0.00001f) {
    direction = {0, 0, 0};
    return;
  }
  // Only the heading counts: a step of (3, 4) gives (0.06, 0.08).
  direction = {step.x / length * 0.1f, step.y / length * 0.1f, 0};
}

ENGINE_REGISTER_TYPE(IOBalloon, "IOBalloon");
