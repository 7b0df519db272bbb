/*
 * Turns plain callbacks into coroutines: each public method moves its callables into a file-local
 * routine and starts it on the given component, handing back the handle. The routines take their
 * parameters by value, so the callables live in the coroutine frame across the waits, after the
 * caller's own copies are gone.
 */
#include "game/core/util/RoutineExtensions.h"

#include "engine/core/World.h"

namespace Library::Extensions {

namespace {

engine::Routine InvokeRoutine(std::function<void()> action, float delay) {
  co_await engine::WaitSeconds(delay);
  if (action) action();
}

engine::Routine WaitUntilRoutine(std::function<bool()> condition, std::function<void()> action) {
  co_await engine::WaitUntil(std::move(condition));
  if (action) action();
}

engine::Routine ContinuousRoutine(engine::Component* host, std::function<void()> action, float delay, int times) {
  while (true) {
    host->GetWorld().GetLog().Infof("Times: {}", times);
    co_await engine::WaitSeconds(delay);
    // With times = 2 the waits end on 2, 1 and 0: the first two count down and reach the action
    // below, the third runs it here and returns, so three runs. A negative count matches neither
    // branch and keeps looping.
    if (times > 0) --times;
    else if (times == 0) {
      if (action) action();
      co_return;
    }
    if (action) action();
  }
}

}  // namespace

engine::RoutineHandle RoutineExtensions::Invoke(engine::Component& component, std::function<void()> action,
                                                float delay) {
  return component.StartRoutine(InvokeRoutine(std::move(action), delay));
}

engine::RoutineHandle RoutineExtensions::WaitUntilAndInvoke(engine::Component& component,
                                                            std::function<bool()> condition,
                                                            std::function<void()> action) {
  return component.StartRoutine(WaitUntilRoutine(std::move(condition), std::move(action)));
}

engine::RoutineHandle RoutineExtensions::InvokeContinuous(engine::Component& component, std::function<void()> action,
                                                          float delay, int times) {
  // The routine runs on the component and ends with it, so the pointer stays valid while it runs.
  return component.StartRoutine(ContinuousRoutine(&component, std::move(action), delay, times));
}

}  // namespace Library::Extensions
