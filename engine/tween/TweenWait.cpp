/*
 * Suspends a routine until a copied weak handle reads inactive.
 */
#include "engine/tween/TweenWait.h"

namespace engine {

RoutineAwaiter WaitForTween(TweenHandle tween) {
  return WaitUntil([tween] {
    return !tween.IsActive();
  });
}

}  // namespace engine
