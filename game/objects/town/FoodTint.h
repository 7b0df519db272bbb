#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace Core::Entities {

class IObject;

// The slow browning of food in a pot or an oven: its sprite renderers (its own and those below it)
// in turn move 1% of the way to the cooked colour, 0.1 s apart, pass after pass until the first one
// reaches it. The tint ends when the food is gone or has no renderer left, instead of writing to
// renderers that no longer exist.
struct FoodTint {
  static constexpr float kStep = 0.01f;
  static constexpr double kWaitSeconds = 0.1;
  // Squared distance of the four channels below which two colours count as equal.
  static constexpr float kSameColour = 1e-10f;

  static engine::Routine Run(engine::Ref<IObject> food, engine::Color cooked);
};

}  // namespace Core::Entities
