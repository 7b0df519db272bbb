/*
 * Works out an object's effective alpha, interactability and raycast blocking from the groups on
 * it and its ancestors. The three queries share one upward walk and cache nothing, so a changed
 * field counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace engine {

ENGINE_REGISTER_TYPE(CanvasGroup, "CanvasGroup");

void CanvasGroup::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, alpha);
  ENGINE_FIELD(v, interactable);
  ENGINE_FIELD(v, blocksRaycasts);
  ENGINE_FIELD(v, ignoreParentGroups);
}

namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents;
// visit returns false to stop early.
template <class F>
void ForEachGroup(const SceneObject& object, F visit) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->Enabled() || !SceneObject::IsLive(*group)) continue;
      // The visit comes first, so a group that ignores its parents still counts itself.
      if (!visit(*group) || group->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Clamped before multiplying: two groups at 0.5 give 0.25, and an alpha of 3 counts as 1.
    a *= math::Clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool yes = true;
  // The assigned value is also returned, so the first false ends the walk and stays the result.
  ForEachGroup(object, [&](const CanvasGroup& g) { return yes = g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool yes = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
  return yes;
}

}  // namespace engine
