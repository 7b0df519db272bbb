#pragma once

#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// `co_await WaitForTween(handle)` in a routine resumes once the tween has completed or was killed
// (also when its target was destroyed); a paused tween keeps the routine waiting.
RoutineAwaiter WaitForTween(TweenHandle tween);

}  // namespace engine
