/*
 * Finds the parts of a quest row once, at construction, and afterwards judges completion from the
 * slider alone.
 */
#include "game/progression/QuestItem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Depth-first in child order: a child is tested before its own subtree and root itself is not
// tested; null when nothing matches.
engine::SceneObject* FindDescendant(engine::SceneObject& root, std::string_view name) {
  for (int i = 0; i < root.ChildCount(); ++i) {
    engine::SceneObject* child = root.Child(i);
    if (child->Name() == name) return child;
    if (engine::SceneObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

QuestItem::QuestItem(engine::SceneObject& row)
    : ItemTransform(row.GetComponent<engine::RectTransform>()),
      DisplayText(row.GetComponentInChildren<engine::Text>(true)),
      Slider(row.GetComponentInChildren<engine::Slider>(true)),
      Tick(FindDescendant(row, "Tick")) {}

bool QuestItem::IsCompleted() const {
  // The tolerance absorbs float rounding: with a maximum of 3, a value of 2.99998 counts as
  // complete and 2.9999 does not. Without a slider the row is not complete.
  return Slider && std::fabs(Slider->Value() - Slider->MaxValue()) < 0.00005f;
}
