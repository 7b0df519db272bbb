/*
 * Slides a category tab between its closed and open width while its sub-category tabs spread out
 * or gather. OnStart copies the sizes and positions into members and adds the click listener;
 * TaskOnClick picks the target width and starts Slid, which eases the copies and writes them to
 * the rectangles. Because the copies outlast a stopped slide, the next one continues from the
 * place reached.
 */
#include "game/palette/creators/CharacterCreatorCategoryUI.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Character::Creator {

ENGINE_REGISTER_TYPE(CharacterCreatorCategoryUI, "CharacterCreatorCategoryUI");

namespace {

constexpr float kTabStride = CharacterCreatorCategoryUI::IconWidth + CharacterCreatorCategoryUI::SubCategoryWidth;

// Open tabs stand one stride of 250 apart, so index 0 goes to 250 and index 1 to 500; closed, they
// all gather at 0.
float SubCategoryTarget(size_t index, bool open) { return open ? static_cast<float>(index + 1) * kTabStride : 0; }

}  // namespace

void CharacterCreatorCategoryUI::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, subCategoryBg);
  ENGINE_FIELD(v, mainBG);
  ENGINE_FIELD(v, bgRectTransform);
}

void CharacterCreatorCategoryUI::OnStart() {
  _btn = GetComponent<engine::Button>();
  if (engine::Button* button = _btn.Get()) button->onClick.Add([this] { TaskOnClick(); });
  _rectTransform = GetComponent<engine::RectTransform>();
  _size = _rectTransform ? _rectTransform->sizeDelta : engine::Vec2{};
  _bgSize = bgRectTransform ? bgRectTransform->sizeDelta : engine::Vec2{};
  _subCategoriesRectTransforms.clear();
  _subCategoriesPos.clear();
  for (const engine::Ref<engine::Image>& tab : subCategoryBg) {
    engine::Image* image = tab.Get();
    engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    // A missing image still adds an entry to both lists, which keeps their indexes aligned;
    // PlaceSubCategory skips the empty rectangle.
    _subCategoriesRectTransforms.emplace_back(rect);
    _subCategoriesPos.push_back(rect ? rect->anchoredPosition : engine::Vec2{});
  }
}

void CharacterCreatorCategoryUI::Mark(bool marked, engine::Sprite* background) {
  // The background is written even when the mark is unchanged; the early return only spares the
  // log line.
  if (engine::Image* bg = mainBG.Get()) bg->sprite = background;
  if (marked == isMarked) return;
  isMarked = marked;
  GetWorld().GetLog().Infof("Creator: tab {} {}", Owner().Name(), marked ? "marked" : "unmarked");
}

void CharacterCreatorCategoryUI::PlaceSubCategory(size_t index) {
  if (engine::RectTransform* tab = _subCategoriesRectTransforms[index].Get())
    tab->anchoredPosition = _subCategoriesPos[index];
}

void CharacterCreatorCategoryUI::TaskOnClick() {
  if (subCategoryBg.empty()) return;
  const auto n = static_cast<float>(subCategoryBg.size());
  // With two sub-category tabs the open width is 3 * 250 - 50 + 17 = 717; closed it is 200.
  _width = isTabOpen ? IconWidth : (n + 1) * kTabStride - SubCategoryWidth + Offset;
  isTabOpen = !isTabOpen;
  // Two slides at once would both write the same sizes and pull towards different widths.
  if (slide) StopRoutine(slide);
  slide = StartRoutine(Slid(isTabOpen));
}

void CharacterCreatorCategoryUI::WriteSizes() {
  if (engine::RectTransform* own = _rectTransform.Get()) own->sizeDelta = _size;
  if (engine::RectTransform* bg = bgRectTransform.Get()) bg->sizeDelta = _bgSize;
}

engine::Routine CharacterCreatorCategoryUI::Slid(bool open) {
  if (engine::RectTransform* bg = bgRectTransform.Get()) {
    bg->Owner().SetActive(true);
    _bgSize.y = open ? _size.y : _size.y - Offset;
    // Opening shifts the background 8.5 left and closing 8.5 right. The shift is made whole at the
    // start, so a slide interrupted midway is still balanced by the next one.
    bg->anchoredPosition.x += open ? -Offset / 2 : Offset / 2;
  }
  // Each step covers a tenth of the remaining distance, so the target is approached but not met;
  // the loop stops within 1 unit and the lines after it set the exact values. From 200 to 717 the
  // first step gives 251.7, and about 60 steps are needed.
  while (std::fabs(_size.x - _width) > 1) {
    _size.x += (_width - _size.x) * 0.1f;
    _bgSize.x = _size.x;
    WriteSizes();
    for (size_t i = 0; i < _subCategoriesPos.size(); ++i) {
      engine::Vec2& at = _subCategoriesPos[i];
      at.x += (SubCategoryTarget(i, open) - at.x) * 0.1f;
      PlaceSubCategory(i);
    }
    co_await engine::WaitSeconds(0.01);
  }
  _size.x = _width;
  _bgSize.x = _width;
  WriteSizes();
  for (size_t i = 0; i < _subCategoriesPos.size(); ++i) {
    _subCategoriesPos[i].x = SubCategoryTarget(i, open);
    PlaceSubCategory(i);
  }
  // Clearing the handle keeps the next click from stopping a routine that has already ended.
  slide = {};
  GetWorld().GetLog().Infof("Creator: tab {} {}", Owner().Name(), open ? "opened" : "closed");
}

}  // namespace Character::Creator
