/*
 * Tests a screen point against the rectangles of enabled masks, from the object itself up through
 * its ancestors, and stops at the first that misses.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_TYPE(RectMask, "RectMask");

bool RectMask::AllowsScreenPoint(const SceneObject& object, Vec2 screen) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const auto* mask = o->GetComponent<RectMask>();
    if (!mask || !mask->Enabled()) continue;
    const auto* rect = o->GetComponent<RectTransform>();
    // A mask without a RectTransform has nothing to clip to and lets the point through.
    if (rect && !rect->ContainsScreenPoint(screen)) return false;
  }
  return true;
}

}  // namespace engine
