#pragma once

#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

// One row of the daily quest panel, made from the row template.
struct QuestItem {
  engine::Ref<engine::RectTransform> ItemTransform;  // the row
  engine::Ref<engine::Text> DisplayText;             // the first label below the row
  engine::Ref<engine::Slider> Slider;                // the first slider below the row
  engine::Ref<engine::SceneObject> Tick;             // the descendant "Tick", shown when complete

  explicit QuestItem(engine::SceneObject& row);
  // The slider stands at its maximum.
  bool IsCompleted() const;
};
