#include "game/palette/creators/CharacterCreatorCategoryUI.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Character::Creator {

ENGINE_REGISTER_TYPE(CharacterCreatorCategoryUI, "CharacterCreatorCategoryUI");

namespace {

constexpr float kTabStride = CharacterCreatorCategoryUI::IconWidth + CharacterCreatorCategoryUI::SubCategoryWidth;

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
    _subCategoriesRectTransforms.emplace_back(image ? image->GetRectTransform() : nullptr);
    engine::Vec3 at = image ? image->transform().LocalPosition() : engine::Vec3{};
    _subCategoriesPos.push_back({at.x, at.y});
  }
}

void CharacterCreatorCategoryUI::TaskOnClick() {
  if (subCategoryBg.empty()) return;
  const auto n = static_cast<float>(subCategoryBg.size());
  _width = isTabOpen ? IconWidth : (n + 1) * kTabStride - SubCategoryWidth + Offset;
  isTabOpen = !isTabOpen;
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
    bg->anchoredPosition.x += open ? -Offset / 2 : Offset / 2;
  }
  while (std::fabs(_size.x - _width) > 1) {
    _size.x += (_width - _size.x) * 0.1f;
    _bgSize.x = _size.x;
    WriteSizes();
    for (size_t i = 0; i < _subCategoriesPos.size(); ++i) {
      engine::Vec2& at = _subCategoriesPos[i];
      at.x += (SubCategoryTarget(i, open) - at.x) * 0.1f;
      if (engine::RectTransform* tab = _subCategoriesRectTransforms[i].Get())
        tab->transform().SetLocalPosition({at.x, at.y, 0});
    }
    co_await engine::WaitSeconds(0.01);
  }
  _size.x = _width;
  _bgSize.x = _width;
  WriteSizes();
  for (size_t i = 0; i < _subCategoriesPos.size(); ++i) {
    _subCategoriesPos[i].x = SubCategoryTarget(i, open);
    if (engine::RectTransform* tab = _subCategoriesRectTransforms[i].Get())
      tab->transform().SetLocalPosition({_subCategoriesPos[i].x, _subCategoriesPos[i].y, 0});
  }
  slide = {};
}

}  // namespace Character::Creator
