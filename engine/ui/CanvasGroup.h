#pragma once

#include "engine/core/Component.h"

namespace engine {

// Settings for a whole UI subtree: its alpha multiplies down the hierarchy, and switching off
// interactable or blocksRaycasts below any group switches it off for everything beneath, unless a
// group lower down ignores its parent groups. Disabled groups have no effect.
class CanvasGroup : public Component {
 public:
  // Content fields (keys as named):
  float alpha = 1;  // 0..1, multiplies the alpha of every graphic beneath
  bool interactable = true;  // false: no control beneath can be used
  bool blocksRaycasts = true;  // false: pointers pass through every graphic beneath
  bool ignoreParentGroups = false;  // the groups above have no effect from here down

  void VisitFields(FieldVisitor& v) override;

  // The combined effect of the groups on an object and its ancestors.
  static float AlphaAt(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
