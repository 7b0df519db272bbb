#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace Library::Extensions {

// Run an action later on any component; the routines end with the component.
struct RoutineExtensions {
  // Waits delay seconds, then runs the action (nothing for no action).
  static engine::RoutineHandle Invoke(engine::Component& component, std::function<void()> action, float delay);
  // Waits until the condition is true, tested once per frame, then runs the action.
  static engine::RoutineHandle WaitUntilAndInvoke(engine::Component& component, std::function<bool()> condition,
                                                  std::function<void()> action);
  // Runs the action times + 1 times, one delay apart (without end for a negative count), logging
  // "Times: n" before each wait.
  static engine::RoutineHandle InvokeContinuous(engine::Component& component, std::function<void()> action,
                                                float delay, int times);
};

}  // namespace Library::Extensions
