/*
 * Turns a chosen category tab into a row of wired option buttons. OnCategorySelected drives the
 * build: it marks the tab, empties the row, has the catalogue fill it, asks the derived panel for
 * the buttons and their action, and binds them. A later click arrives in OnItemSelected, which
 * runs that action between the panel's two hooks. The marked tab and option are kept as
 * references, so that the next choice can first give them back their plain look.
 */
#include "game/palette/creators/CharacterCreatorBase.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/creators/CharacterAssetManagerBase.h"
#include "game/progression/ScreenManager.h"

namespace Character::Creator {

engine::Ref<engine::SceneObject> CharacterCreatorBase::emptySign;
engine::Ref<engine::Sprite> CharacterCreatorBase::transparentSprite;

void CharacterCreatorBase::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, characterAssetManager);
  ENGINE_FIELD(v, character);
  ENGINE_FIELD(v, firstCategory);
  ENGINE_FIELD(v, itemContent);
  ENGINE_FIELD(v, categorySelectSound);
  ENGINE_FIELD(v, resetSound);
  ENGINE_FIELD(v, _emptySign);
  ENGINE_FIELD(v, _transparentSprite);
  ENGINE_FIELD(v, itemSelectionSprite);
  ENGINE_FIELD(v, selecteditemColor);
  ENGINE_FIELD(v, creatorType);
  ENGINE_FIELD(v, optionSpacing);
}

// The two values are taken separately, so one panel can supply the sprite and a later one the sign
// if the first had none.
void CharacterCreatorBase::TakeSharedValues() {
  if (!transparentSprite) transparentSprite = _transparentSprite;
  if (!emptySign) emptySign = _emptySign;
}

void CharacterCreatorBase::OnStart() {
  TakeSharedValues();
  if (auto* catalogue = characterAssetManager.Get()) catalogue->Init();
}

void CharacterCreatorBase::Init(Core::Systems::InteractiveSystem* hub) { iSystem.Reset(hub); }

void CharacterCreatorBase::OnCategorySelected(engine::SceneObject* categoryButton) {
  // Without a tab the present row and mark stay as they are.
  if (!categoryButton) return;
  const std::string category = categoryButton->Name();
  ToggleSelectedItemUI(categoryButton);
  // Clearing has to come before the build: it destroys whatever stands under the row at that
  // moment, so run later it would take the new buttons too.
  RemoveChildren(itemContent.Get());
  if (auto* catalogue = characterAssetManager.Get()) {
    catalogue->InitiateWearableList(category);
    catalogue->InstantiateCategoryObjects(category, itemContent.Get());
  }
  auto [buttons, action] = GetSelectedItemsList(category);
  // An empty list stands in for a missing one, so the dereferences below hold and the binding step
  // still forgets the old marked option.
  if (!buttons) buttons = std::make_shared<ButtonList>();
  OnItemCategoryInstantiated(category, *buttons);
  SetItemsDataInContent(buttons, action);
}

void CharacterCreatorBase::SetItemsDataInContent(ButtonListRef buttons, ApplyAction action) {
  // A click can come long after this call, so the listener holds a reference to the panel and
  // tests it instead of capturing this.
  engine::Ref<CharacterCreatorBase> self = this;
  BindOptionButtons(*buttons, optionSpacing, [self, action](WearableAsset* option, engine::SceneObject* button) {
    if (self) self->OnItemSelected(option, action, button);
  });
}

void CharacterCreatorBase::OnItemSelected(WearableAsset* option, const ApplyAction& action, engine::SceneObject* button) {
  engine::Image* image = option && option->uiButton ? option->uiButton->GetComponent<engine::Image>() : nullptr;
  if (image) {
    // The pressed button still carries the plain frame here, so it serves as the source for
    // restoring the previous option. This must precede the next line, or the old button would
    // receive the selection frame. Pressing the same option twice also ends with it marked.
    if (lastSelectedItem) lastSelectedItem->sprite = image->sprite;
    image->sprite = itemSelectionSprite;
  }
  BeforeOptionApplied();
  if (action) action(button);
  if (option) GetWorld().GetLog().Infof("{}: {} chosen", LogName(), option->identifier);
  AfterOptionApplied();
  lastSelectedItem.Reset(image);
  ScreenManager::SetScreen(nullptr);
}

void CharacterCreatorBase::ToggleSelectedItemUI(engine::SceneObject* categoryButton) {
  lastSelectedCategoryObject.Reset(categoryButton);
  SelectedCatagory.Reset(categoryButton);
  auto* catalogue = characterAssetManager.Get();
  // The old tab is restored before the new one is marked, so choosing the same tab again leaves it
  // marked.
  if (catalogue && lastSelectedIcon && lastSelectedCategoryBG) {
    lastSelectedIcon->color = catalogue->unSelectedIconColor;
    lastSelectedCategoryBG->sprite = catalogue->unselectedCategory;
  }
  if (!categoryButton) return;
  std::vector<engine::Image*> images = categoryButton->GetComponentsInChildren<engine::Image>();
  if (!images.empty()) {
    lastSelectedCategoryBG.Reset(images[0]);
    if (catalogue) images[0]->sprite = catalogue->selectedCategory;
  }
  if (images.size() > 1) {
    lastSelectedIcon.Reset(images[1]);
    if (catalogue) images[1]->color = catalogue->selectedIconColor;
  }
}

void CharacterCreatorBase::RemoveChildren(engine::SceneObject* parent) {
  if (!parent) return;
  for (const auto& child : parent->Children()) GetWorld().Destroy(child.get());
}

void CharacterCreatorBase::OnItemCategoryInstantiated(const std::string& category, const ButtonList& buttons) {
  // The keys are matched exactly; other categories keep the colours they were built with. The hair
  // colour is read once per build, and a button lacking either layer is simply tinted on the
  // other.
  if (category != "MaleHair" && category != "FemaleHair") return;
  auto* dressed = character.Get();
  if (!dressed) return;
  const engine::Color hair = dressed->skinData.hairHandler.GetHairColor();
  for (const auto& button : buttons) {
    if (!button) continue;
    for (const char* layer : {"ForeHair", "BackHair"})
      if (engine::SceneObject* child = button->FindChild(layer))
        if (auto* image = child->GetComponent<engine::Image>()) image->color = hair;
  }
}

void CharacterCreatorBase::BindOptionButtons(const ButtonList& buttons, float spacing, const OptionPressed& pressed) {
  auto* catalogue = characterAssetManager.Get();
  for (size_t n = 0; n < buttons.size(); ++n) {
    engine::SceneObject* button = buttons[n].Get();
    if (!button) continue;
    // Placement uses the list index and comes before the option lookup. An empty entry therefore
    // leaves a gap: with spacing 110 and entry 1 missing, entries 0 and 2 stand at 0 and 220.
    PlaceOptionButton(*button, n, spacing);
    WearableAsset* option = catalogue ? catalogue->GetWearableAsset<WearableAsset>(button, buttons) : nullptr;
    auto* ui = button->GetComponent<engine::Button>();
    if (!option || !ui) continue;
    if (!option->identifier.empty()) button->SetName(option->identifier);
    option->uiButton = ui;
    // Binding replaces earlier listeners; otherwise a button bound twice would apply its option
    // twice per click.
    ui->onClick.RemoveAll();
    // The button is held by a reference tested at the click, but the option by a plain pointer, so
    // the option must outlive this listener.
    engine::Ref<engine::SceneObject> held = button;
    ui->onClick.Add([pressed, option, held] {
      if (held) pressed(option, held.Get());
    });
  }
  if (lastSelectedItem && !buttons.empty() && buttons[0])
    if (auto* own = buttons[0]->GetComponent<engine::Image>()) lastSelectedItem->sprite = own->sprite;
  lastSelectedItem.Reset();
}

void CharacterCreatorBase::PlaceOptionButton(engine::SceneObject& button, size_t n, float spacing) {
  button.transform().SetLocalScale({1, 1, 1});
  const float x = spacing * static_cast<float>(n);
  if (auto* rect = button.GetComponent<engine::RectTransform>()) rect->anchoredPosition = {x, 0};
  else button.transform().SetLocalPosition({x, 0, 0});
}

}  // namespace Character::Creator
