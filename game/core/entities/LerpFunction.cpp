/*
 * Builds move descriptions, each call allocating a fresh one, so changing one leaves the others
 * alone.
 */
#include "game/core/entities/LerpFunction.h"

namespace Library {

std::shared_ptr<LerpFunction> LerpFunction::GetLerpFunction(engine::EasingFunction function, float step,
                                                            std::optional<float> wait) {
  auto lerp = std::make_shared<LerpFunction>();
  // A null curve falls back to linear, so the description holds a callable one.
  lerp->function = function ? function : engine::easing::Linear;
  lerp->step = step;
  lerp->wait = wait;
  return lerp;
}

std::shared_ptr<LerpFunction> LerpFunction::GetGroundHitFunction() {
  // At 0.03 a tick, alpha needs 34 ticks to cover 1, since 33 give 0.99.
  auto lerp = GetLerpFunction(engine::easing::EaseOutBounce, 0.03f, std::nullopt);
  lerp->playGroundHitSound = true;
  return lerp;
}

}  // namespace Library
