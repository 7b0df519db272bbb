#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
}

namespace Character::Creator {

// A category tab of the creator that slides open to show its sub-category tabs beside it, and
// closes again, on a click of its own button. The creator marks the tab of the chosen category.
// Sub-category tabs are placed by their UI rectangles (anchored position), so they should be
// anchored and pivoted at the tab's left edge.
class CharacterCreatorCategoryUI : public engine::Component {
 public:
  static constexpr float IconWidth = 200;
  static constexpr float SubCategoryWidth = 50;
  static constexpr float Offset = 17;

  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Image>> subCategoryBg;  // the sub-category tabs that spread out beside it; default none
  engine::Ref<engine::Image> mainBG;                      // the bar's main background, marked by the creator; default none
  engine::Ref<engine::RectTransform> bgRectTransform;     // the bar's background, sized with the tab; default none

  // Run-time state:
  std::vector<engine::Ref<engine::RectTransform>> _subCategoriesRectTransforms;
  std::vector<engine::Vec2> _subCategoriesPos;  // current local positions of the sub-category tabs
  float _width = 0;                             // the width the running slide ends on
  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vec2 _size;    // the tab's current size
  bool isTabOpen = false;
  bool isMarked = false;  // the tab holds the chosen category
  engine::RoutineHandle slide;
  engine::Vec2 _bgSize;  // the background's current size

  void VisitFields(engine::FieldVisitor& v) override;
  // Takes the tab's button, rectangle and size and the sub-category tabs' places.
  void OnStart() override;
  // Opens a closed bar and closes an open one; a slide still running turns round from where it is.
  void TaskOnClick();
  // The creator marks (or unmarks) the tab with the given main background; a change is logged.
  void Mark(bool marked, engine::Sprite* background);

 private:
  engine::Routine Slid(bool open);
  void WriteSizes();
  void PlaceSubCategory(size_t index);
};

}  // namespace Character::Creator
