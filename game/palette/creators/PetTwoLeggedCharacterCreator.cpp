/*
 * Runs the two-legged pet creator inside a play scene: its category table, tab marking, sliding
 * sub-category panel and the send-off after a save. GreenButtonClicked saves first and then starts
 * spawnChar, which opens the palette, waits for a batch to show, moves the character from the
 * spawn point and hides the palette again. The face behind the mouth and nose options is static
 * state shared through WearableAsset, so OnStart sets it and OnDestroy clears it only while it is
 * still this character's.
 */
#include "game/palette/creators/PetTwoLeggedCharacterCreator.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/CharacterType.h"
#include "game/palette/State.h"
#include "game/palette/creators/CharacterAssetManagerBase.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/plugin/LovingTheGame.h"
#include "game/services/plugin/PluginManager.h"

namespace Character::Creator {

ENGINE_REGISTER_TYPE(PetTwoLeggedCharacterCreator, "PetTwoLeggedCharacterCreator");

using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::State;

void PetTwoLeggedCharacterCreator::VisitFields(engine::FieldVisitor& v) {
  InSceneCharacterCreator::VisitFields(v);
  ENGINE_FIELD(v, mainCanvas);
  ENGINE_FIELD(v, spawnanimation);
  ENGINE_FIELD(v, bodySubCatagory);
  ENGINE_FIELD(v, faceSubCatagory);
  ENGINE_FIELD(v, itemsSubCatagory);
  ENGINE_FIELD(v, werableSubCatagory);
  ENGINE_FIELD(v, parentCategory);
  ENGINE_FIELD(v, characterPalette);
  ENGINE_FIELD(v, CancelButton);
  ENGINE_FIELD(v, current);
  ENGINE_FIELD(v, camOffsetY);
}

// The four added keys are the ones PetTwoLeggedAssetManager gives its single limbs; here they
// stand at the end, there behind their pairs.
InSceneCharacterCreator::Table PetTwoLeggedCharacterCreator::BuildTable() {
  std::vector<std::pair<std::string, std::string>> rows = MonsterRows();
  for (const char* key : {"LeftHand", "RightHand", "LeftLeg", "RightLeg"}) rows.emplace_back(key, "");
  return MakeTable(rows);
}

void PetTwoLeggedCharacterCreator::OnStart() {
  // The face is in place before the first category's mouth or nose options are made.
  if (CharacterBehaviour* dressed = character.Get()) WearableAsset::faceBehindOptions = dressed->skinData.faceHandler.face;
  InSceneCharacterCreator::OnStart();
}

// The face reference is static, so another creator may have put its own face there since.
// Comparing first keeps this one from clearing that.
void PetTwoLeggedCharacterCreator::OnDestroy() {
  CharacterBehaviour* dressed = character.Get();
  if (dressed && WearableAsset::faceBehindOptions.Get() == dressed->skinData.faceHandler.face.Get())
    WearableAsset::faceBehindOptions.Reset();
}

void PetTwoLeggedCharacterCreator::OnSwatchOption(engine::Image* swatch) { itemtoChangeColor.Reset(swatch); }

// The old tab gets its sprite back before anything new is stored. Selecting the same tab twice
// therefore saves its own picture again, not the marked one. A null button only removes the mark.
void PetTwoLeggedCharacterCreator::ToggleSelectedItemUI(engine::SceneObject* categoryButton) {
  lastSelectedCategoryObject.Reset(categoryButton);
  SelectedCatagory.Reset(categoryButton);
  if (engine::Image* marked = lastSelectedCategoryBG.Get()) marked->sprite = lastSelectedBg;
  if (!categoryButton) return;
  std::vector<engine::Image*> images = categoryButton->GetComponentsInChildren<engine::Image>();
  if (images.empty()) return;
  lastSelectedCategoryBG.Reset(images[0]);
  // Has to be read before the next line overwrites it, or the mark itself would be restored later.
  lastSelectedBg = images[0]->sprite;
  if (auto* catalogue = characterAssetManager.Get()) images[0]->sprite = catalogue->selectedCategory;
}

// The send-off starts whether or not there is a plugin manager or a rate prompt.
void PetTwoLeggedCharacterCreator::GreenButtonClicked() {
  GetWorld().GetLog().Info("GreenButtonClicked");
  IspaletteInVisible = false;
  InSceneSave();
  if (auto* plugin = QuilletPlugin::Core::PluginManager::Instance())
    if (QuilletPlugin::UI::RateUs::LovingTheGame* prompt = plugin->LovingTheGame()) prompt->tryShowDialog();
  StartRoutine(spawnChar());
}

// CharacterPalette::Current() is asked again after the waits, since the palette may be gone by the
// time the routine resumes. The fixed waits add up to 3.5 seconds, and the wait for a batch adds
// about 3 more at most.
engine::Routine PetTwoLeggedCharacterCreator::spawnChar() {
  if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
  co_await engine::WaitSeconds(1);
  if (CharacterPalette* palette = CharacterPalette::Current()) {
    palette->TogglePalette(State::Visible);
    palette->ToggleCharacters(static_cast<int>(Core::Systems::Palette::CharacterCategory::Custom_TwoLegged));
  }
  // The tab's batches are rebuilt: the new character is handed over once one of them is shown,
  // else it would rest in the files instead of the palette that opened for it.
  for (double waited = 0; waited < kHandOverWaitSeconds && !ShowsABatch(); waited += 0.1)
    co_await engine::WaitUnscaledSeconds(0.1);
  // Reached on a timeout too: after about 30 polls of 0.1 seconds the hand-over goes ahead without
  // a visible batch.
  if (CharacterPalette* palette = CharacterPalette::Current()) {
    if (CharacterBehaviour* made = CharacterOnSpawnPoint()) {
      made->SetLocalScaleLerped({1, 1, 1});
      GetWorld().GetLog().Info("found character");
      const engine::Vec3 at = palette->transform().Position();
      // The target is taken from the palette's position, 6.44 lower and 0.1 less in z: a palette
      // at (1, 2, 0) sends the character to (1, -4.44, -0.1).
      made->MoveTo({at.x, at.y - 6.44f, at.z - 0.1f},
                   Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.05f, std::nullopt), false);
      palette->ToggleCP(made);
    }
  }
  co_await engine::WaitUnscaledSeconds(1.5);
  if (CharacterPalette* palette = CharacterPalette::Current()) palette->TogglePalette(State::Hidden);
  co_await engine::WaitUnscaledSeconds(1);
  if (AdsHandler* ads = AdsHandler::Instance()) ads->ShowBannerAd(AdPlacements::Default);
  // Set last, so that the flag covers the closing waits as well.
  IspaletteInVisible = true;
}

// A missing palette or missing content counts as no batch, so spawnChar keeps polling while the
// palette is still coming up.
bool PetTwoLeggedCharacterCreator::ShowsABatch() {
  CharacterPalette* palette = CharacterPalette::Current();
  Core::Systems::Palette::BatchPaletteContent* strip = palette ? palette->content.Get() : nullptr;
  return strip && strip->CurrentBatch();
}

// With shouldToggle the open state flips, so repeated calls alternate between a shrunken and a
// full item viewport; without it the state is forced to closed.
void PetTwoLeggedCharacterCreator::ToggleCCSubCategory(bool shouldToggle) {
  Owner().SetActive(false);
  RemoveChildrenCatagory(parentCategory ? &parentCategory->Owner() : nullptr);
  subCategory = parentCategory;
  GetWorld().GetLog().Info("Selected");
  engine::RectTransform* panel = subCategory.Get();
  auto& tweens = GetWorld().System<engine::Tweens>();
  engine::Ref<engine::RectTransform> view = itemViewport, colours = colorPanel;
  // Read once as the start of the slide for both the viewport and the colour panel; 0 when there
  // is no viewport.
  const float fromX = view ? view->OffsetMin().x : 0;
  // The setter keeps its own copies of both references because the tween runs on after this call,
  // and it checks them at each step. It rereads y each time, so only the left edge moves.
  auto tweenOffsets = [&](float to) {
    tweens
        .To([fromX] { return fromX; },
            [view, colours](float x) {
              if (view) view->SetOffsetMin({x, view->OffsetMin().y});
              if (colours) colours->SetOffsetMin({x, colours->OffsetMin().y});
            },
            to, kTweenSeconds)
        .SetTarget(this);
  };
  if (shouldToggle) {
    toggleSubCategory = !toggleSubCategory;
    if (panel) tweens.MoveAnchored(*panel, {subCategoryExpandValue, panel->anchoredPosition.y}, kTweenSeconds);
    tweenOffsets(toggleSubCategory ? itemViewportShrinkXValue : 0);
    return;
  }
  toggleSubCategory = false;
  if (panel) tweens.MoveAnchored(*panel, {10, panel->anchoredPosition.y}, kTweenSeconds);
  tweenOffsets(0);
  for (engine::RectTransform* rect : {view.Get(), colours.Get()})
    if (rect) rect->SetOffsetMin({0, rect->OffsetMin().y});
}

// One camera unit becomes 100 canvas units: a camera size of 16 by 9 gives 1600 by 900. Without a
// hub or a canvas the size stays as it is.
void PetTwoLeggedCharacterCreator::SetCanvasWidth() {
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  engine::Canvas* canvas = mainCanvas.Get();
  if (!hub || !canvas) return;
  if (auto* rect = canvas->GetComponent<engine::RectTransform>()) rect->sizeDelta = hub->cameraSize * 100;
}

// The scroll listener takes x and y but keeps its own z, and is updated within this call. The
// caller gets z fixed at -50, so (3, 4, 7) returns (3, 4, -50).
engine::Vec3 PetTwoLeggedCharacterCreator::UpdateCamera(engine::Vec3 position) {
  auto* hub = Owner().GetComponentInParent<Core::Systems::InteractiveSystem>();
  if (Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr) {
    scroll->camPosition = {position.x, position.y, scroll->camPosition.z};
    scroll->IUpdate();
  }
  return {position.x, position.y, -50};
}

void PetTwoLeggedCharacterCreator::ClosePalette() {
  if (CharacterPalette* palette = CharacterPalette::Current()) palette->TogglePalette(State::Hidden);
  if (engine::SceneObject* cancel = CancelButton.Get()) cancel->SetActive(false);
}

// Only direct children are reached; a button nested deeper keeps its state.
void PetTwoLeggedCharacterCreator::interactableSelectedObjects(engine::SceneObject* content, bool status) {
  if (!content) return;
  for (const auto& child : content->Children())
    if (auto* button = child->GetComponent<engine::Button>()) button->interactable = status;
}

// ToggleCCSubCategory passes null here when no parentCategory is set.
void PetTwoLeggedCharacterCreator::RemoveChildrenCatagory(engine::SceneObject* parent) { RemoveChildren(parent); }

}  // namespace Character::Creator
