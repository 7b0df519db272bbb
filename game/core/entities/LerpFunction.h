#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/tween/Easing.h"

namespace Core::Entities {
class IObject;
}

namespace Library {

// The callback a finished move calls with the object that moved.
using IObjectDelegate = std::function<void(Core::Entities::IObject*)>;

// How an object travels to a new place: the easing curve of every coordinate, the alpha step per
// tick, the pause between ticks (none: one frame), what to call on arrival and whether to play the
// landing sound once on the way. It holds no state of a move, so one description may serve many.
class LerpFunction {
 public:
  engine::EasingFunction function = engine::easing::Linear;
  float step = 0;
  std::optional<float> wait;
  engine::Event<Core::Entities::IObject*> OnFinish;
  bool playGroundHitSound = false;

  static std::shared_ptr<LerpFunction> GetLerpFunction(engine::EasingFunction function, float step,
                                                       std::optional<float> wait);
  // The landing move: ease-out bounce, step 0.03, no wait, with the landing sound. The bounce
  // first touches its end at alpha 4/11, where the sound plays.
  static std::shared_ptr<LerpFunction> GetGroundHitFunction();
};

}  // namespace Library
