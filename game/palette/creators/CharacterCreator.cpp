/*
 * Drives the character creator panel: it offers the categories that have something to apply, shows
 * their options in pages, applies a pressed option to the current character, and swaps, saves or
 * resets that character. A category name is the link throughout: it is the button's name, the key
 * in Categories() and the key in the catalogue. Init prepares the catalogue and selects a
 * category; BuildPage then makes the buttons and pairs them with an apply action. The page
 * position lives in the shared catalogue, while the routine handles settingNewCharacter and
 * greenButtonRoutine keep swaps and save sequences from overlapping.
 */
#include "game/palette/creators/CharacterCreator.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/NakedCharacterBehaviour.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/creators/BeardAsset.h"
#include "game/palette/creators/BodyWearAsset.h"
#include "game/palette/creators/CapeAsset.h"
#include "game/palette/creators/CharacterAssetManager.h"
#include "game/palette/creators/CharacterCreatorCategoryUI.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"
#include "game/palette/creators/DrapeAsset.h"
#include "game/palette/creators/EyeAsset.h"
#include "game/palette/creators/EyeWearAsset.h"
#include "game/palette/creators/EyebrowsAsset.h"
#include "game/palette/creators/FootWearAsset.h"
#include "game/palette/creators/HairAsset.h"
#include "game/palette/creators/HairColorAsset.h"
#include "game/palette/creators/HeadWearAsset.h"
#include "game/palette/creators/MouthAsset.h"
#include "game/palette/creators/NoseAsset.h"
#include "game/palette/creators/PantAsset.h"
#include "game/palette/creators/ShirtAsset.h"
#include "game/palette/creators/SkinColorAsset.h"

namespace Character::Creator {

using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterPalette;

ENGINE_REGISTER_TYPE(CharacterCreator, "CharacterCreator");

engine::Ref<CharacterCreator> CharacterCreator::Instance;

namespace {
// The scheduler is asked as well as the handle, so a handle left over from a finished routine does
// not count as busy. Without a world nothing is running.
bool Running(engine::RoutineHandle handle) {
  engine::World* world = engine::World::Current();
  return handle && world && world->Routines().IsRunning(handle);
}

// The palette the hub made, else the scene loader's current one.
CharacterPalette* CurrentPalette(const CharacterCreator& panel) {
  if (CharacterCreatorInteractiveSystem* hub = panel.Hub())
    if (CharacterPalette* own = hub->palette()) return own;
  ::SceneBuilder* builder = ::SceneBuilder::Instance();
  return builder ? builder->characterPalette.Get() : nullptr;
}

// The colour of the option button's first child image (the swatch beards and eyebrows take).
engine::Color FirstChildColour(engine::SceneObject* button) {
  // White is the fallback when there is no button, no child, or no image on the first child.
  if (!button || button->ChildCount() == 0) return engine::Color::White();
  auto* image = button->Child(0)->GetComponent<engine::Image>();
  return image ? image->color : engine::Color::White();
}

// An apply step for options of kind T: finds the option behind the pressed button and applies it.
template <class T, class Apply>
std::function<void(engine::SceneObject*, const ButtonList&)> Step(CharacterCreator* panel, Apply apply) {
  // The closure keeps a Ref and tests it on each call, because it can be called after the panel
  // has gone. Catalogue and character are read at the press, not when the step is made, so one
  // step keeps working after SetCharacter swaps the character.
  engine::Ref<CharacterCreator> self = panel;
  return [self, apply](engine::SceneObject* button, const ButtonList& buttons) {
    if (!self) return;
    auto* catalogue = self->Catalogue();
    CharacterBehaviour* dressed = self->character.Get();
    T* option = catalogue ? catalogue->template GetWearableAsset<T>(button, buttons) : nullptr;
    // The option is null when the button is not in the list or its option is not a T; the press
    // then changes nothing.
    if (option && dressed) apply(*dressed, *option, button);
  };
}
}  // namespace

void CharacterCreator::VisitFields(engine::FieldVisitor& v) {
  CharacterCreatorBase::VisitFields(v);
  ENGINE_FIELD(v, canvas);
  ENGINE_FIELD(v, characterStandPoint);
  ENGINE_FIELD(v, characterScale);
  ENGINE_FIELD(v, selectedCharacter);
  ENGINE_FIELD(v, poof);
  ENGINE_FIELD(v, characterSwitchSound);
  ENGINE_FIELD(v, loadingObject);
  ENGINE_FIELD(v, forwardButton);
  ENGINE_FIELD(v, backwardButton);
  ENGINE_FIELD(v, categoryButtons);
}

const std::map<std::string, CharacterCreator::Category>& CharacterCreator::Categories() {
  // The table is filled on first use and kept. Its steps hold no category or character, which is
  // why several keys can share one.
  if (!categories_.empty()) return categories_;
  using B = CharacterBehaviour;
  auto shirt = Step<ShirtAsset>(this, [](B& c, const ShirtAsset& o, engine::SceneObject*) { c.ApplyShirt(o); });
  // FemaleShirt is the one female top with a row. A key without a row fails CanApply, so its
  // button is hidden even if the catalogue has options for it.
  for (const char* key : {"MaleShirt", "MaleTShirt", "MaleFormal", "MaleSweatShirt", "MaleSleevelessShirt", "FemaleShirt"})
    categories_[key] = {"Looking Shirt", shirt};
  auto pant = Step<PantAsset>(this, [](B& c, const PantAsset& o, engine::SceneObject*) { c.ApplyPant(o); });
  for (const char* key : {"MalePant", "MaleShorts", "MaleCargoShorts", "FemalePant"}) categories_[key] = {"Looking Pant", pant};
  auto outfit = Step<BodyWearAsset>(this, [](B& c, const BodyWearAsset& o, engine::SceneObject*) { c.ApplyBodyWear(o); });
  for (const char* key : {"BodyWear", "WeddingDress", "TribalDress"}) categories_[key] = {"Looking Pant", outfit};
  categories_["Shoes"] = {"Looking Shoes", Step<FootWearAsset>(this, [](B& c, const FootWearAsset& o, engine::SceneObject*) { c.ApplyShoes(o); })};
  auto eyeWear = Step<EyeWearAsset>(this, [](B& c, const EyeWearAsset& o, engine::SceneObject*) { c.ApplyEyeWear(o); });
  for (const char* key : {"EyeWear", "MaskWear", "Goggles"}) categories_[key] = {"Excited Animation", eyeWear};
  auto headWear = Step<HeadWearAsset>(this, [](B& c, const HeadWearAsset& o, engine::SceneObject*) { c.ApplyHeadWear(o); });
  for (const char* key : {"HeadWear", "Hats", "Caps", "Crowns"}) categories_[key] = {"Excited Animation", headWear};
  auto hair = Step<HairAsset>(this, [](B& c, const HairAsset& o, engine::SceneObject*) { c.ApplyHair(o); });
  for (const char* key : {"MaleHair", "FemaleHair"}) categories_[key] = {"Looking Hair", hair};
  // Beards and eyebrows take their colour from the pressed button itself, which is why these two
  // steps use the button argument the others ignore.
  categories_["Beard"] = {"Looking Beard", Step<BeardAsset>(this, [](B& c, const BeardAsset& o, engine::SceneObject* b) {
                            c.ApplyBeard(o, FirstChildColour(b));
                          })};
  categories_["Mouth"] = {"Excited Animation", Step<MouthAsset>(this, [](B& c, const MouthAsset& o, engine::SceneObject*) { c.ApplyMouth(o); })};
  categories_["Nose"] = {"Excited Animation", Step<NoseAsset>(this, [](B& c, const NoseAsset& o, engine::SceneObject*) { c.ApplyNose(o); })};
  categories_["Eyebrows"] = {"Excited Animation",
                             Step<EyebrowsAsset>(this, [](B& c, const EyebrowsAsset& o, engine::SceneObject* b) {
                               c.ApplyEyebrows(o, FirstChildColour(b));
                             })};
  categories_["Drape"] = {"Excited Animation", Step<DrapeAsset>(this, [](B& c, const DrapeAsset& o, engine::SceneObject*) { c.ApplyDrape(o); })};
  categories_["Skin"] = {"Excited Animation",
                         Step<SkinColorAsset>(this, [](B& c, const SkinColorAsset& o, engine::SceneObject*) { c.ApplySkinColor(o); })};
  categories_["HairColor"] = {"Excited Animation",
                              Step<HairColorAsset>(this, [](B& c, const HairColorAsset& o, engine::SceneObject*) { c.ApplyHairColor(o); })};
  categories_["BeardColor"] = {"Excited Animation",
                               Step<HairColorAsset>(this, [](B& c, const HairColorAsset& o, engine::SceneObject*) { c.ApplyBeardColor(o); })};
  categories_["Eyes"] = {"Excited Animation", Step<EyeAsset>(this, [](B& c, const EyeAsset& o, engine::SceneObject*) { c.ApplyEyes(o); })};
  categories_["Cape"] = {"Excited Animation", Step<CapeAsset>(this, [](B& c, const CapeAsset& o, engine::SceneObject*) { c.ApplyCape(o); })};
  return categories_;
}

// Null when the asset is missing or is another kind of catalogue. Code that needs paging or
// OptionCount goes through here; calls the base class offers use characterAssetManager directly.
Common::Scripts::CharacterCreator::CharacterAssetManager* CharacterCreator::Catalogue() const {
  return dynamic_cast<Common::Scripts::CharacterCreator::CharacterAssetManager*>(characterAssetManager.Get());
}

CharacterCreatorInteractiveSystem* CharacterCreator::Hub() const {
  return dynamic_cast<CharacterCreatorInteractiveSystem*>(iSystem.Get());
}

// A category needs both an apply step here and at least one option in the catalogue's working
// list. The count is meaningful only after the catalogue's Init.
bool CharacterCreator::CanApply(const std::string& category) {
  auto* catalogue = Catalogue();
  return Categories().count(category) && catalogue && catalogue->OptionCount(category) > 0;
}

std::vector<std::string> CharacterCreator::OfferedCategories() const { return offered_; }

void CharacterCreator::OnStart() {
  CharacterCreatorBase::OnStart();
  Instance = this;
  if (loadingObject) loadingObject->SetActive(false);
}

void CharacterCreator::Init(Core::Systems::InteractiveSystem* hub) {
  CharacterCreatorBase::Init(hub);
  // The hub may start the panel before its first frame.
  TakeSharedValues();
  // Must precede the CanApply calls below, which count the options in the working lists this
  // fills.
  if (auto* catalogue = characterAssetManager.Get()) catalogue->Init();
  // Drops the handle of an earlier slide, which would make SetCharacter refuse a character while
  // it still ran.
  settingNewCharacter = {};
  // Only categories whose options the character can wear are offered.
  offered_.clear();
  engine::SceneObject* first = nullptr;
  for (const auto& ref : categoryButtons) {
    engine::SceneObject* button = ref.Get();
    if (!button) continue;
    const bool offered = CanApply(button->Name());
    button->SetActive(offered);
    if (!offered) {
      GetWorld().GetLog().Infof("Creator: category {} has nothing to apply; not offered", button->Name());
      continue;
    }
    offered_.push_back(button->Name());
    if (!first) first = button;
  }
  // The configured first category wins if it is offered; otherwise the first offered button is
  // taken. With none offered start is null, and OnCategorySelected ignores that.
  engine::SceneObject* start = firstCategory.Get();
  if (!start || std::find(offered_.begin(), offered_.end(), start->Name()) == offered_.end()) start = first;
  OnCategorySelected(start);
}

void CharacterCreator::OnCategorySelected(engine::SceneObject* categoryButton) {
  if (!categoryButton) return;
  // startIndex belongs to the shared catalogue, so without this reset the new category would open
  // at the page the last one was left on.
  if (auto* catalogue = Catalogue()) catalogue->startIndex = 0;
  // UpdateAsset takes the category to page through from here.
  categoryObj = categoryButton;
  CharacterCreatorBase::OnCategorySelected(categoryButton);
  ToggleButtons();
}

void CharacterCreator::BuildPage(const std::string& category) {
  RemoveChildren(itemContent.Get());
  if (auto* catalogue = characterAssetManager.Get()) {
    // The order matters: this call creates the page and its empty button list, the next one fills
    // that list, and GetSelectedItemsList then fetches the same list to bind the action to it.
    catalogue->InitiateWearableList(category);
    catalogue->InstantiateCategoryObjects(category, itemContent.Get());
  }
  auto [buttons, action] = GetSelectedItemsList(category);
  OnItemCategoryInstantiated(category, *buttons);
  SetItemsDataInContent(buttons, action);
}

void CharacterCreator::UpdateAsset(bool forward) {
  auto* catalogue = Catalogue();
  if (!catalogue || !categoryObj) return;
  // The index may leave the valid range for a moment; the catalogue clamps it when BuildPage makes
  // the page.
  catalogue->startIndex += forward ? PageSize : -PageSize;
  BuildPage(categoryObj->Name());
  // Comes after BuildPage because it reads the clamped startIndex and the totalAssets of the page
  // just built.
  ToggleButtons();
}

void CharacterCreator::ToggleButtons() {
  auto* catalogue = Catalogue();
  if (!catalogue) return;
  const bool first = catalogue->startIndex == 0;
  // Past the first page, forward stays while more than one page's worth of options remains from
  // startIndex. For pages of 9 and 20 options, index 9 leaves 11 and keeps the button; index 18
  // leaves 2 and hides it.
  if (forwardButton) forwardButton->SetActive(first || catalogue->totalAssets - catalogue->startIndex > PageSize);
  if (backwardButton) backwardButton->SetActive(!first);
}

void CharacterCreator::ToggleSelectedItemUI(engine::SceneObject* categoryButton) {
  engine::SceneObject* previous = lastSelectedCategoryObject.Get();
  GetWorld().GetLog().Info("-------- lastCategorySelected " + (previous ? previous->Name() : std::string()));
  GetWorld().GetLog().Info("******** categoryObject " + (categoryButton ? categoryButton->Name() : std::string()));
  // Selecting the same button again changes nothing, so its tab and highlight stay as they are.
  if (!categoryButton || categoryButton == previous) return;
  // A category button sits on its tab or among the sub-category tabs the tab spreads out.
  auto* oldTab = previous ? previous->GetComponentInParent<CharacterCreatorCategoryUI>() : nullptr;
  auto* newTab = categoryButton->GetComponentInParent<CharacterCreatorCategoryUI>();
  // The old tab is closed by a simulated click, and only if it is open and the new button lies on
  // a different tab. Moving between sub-categories of one tab leaves that tab open and marked.
  if (oldTab && oldTab != newTab && oldTab->isTabOpen) oldTab->TaskOnClick();
  lastSelectedCategoryObject = categoryButton;
  SelectedCatagory = categoryButton;
  auto* catalogue = Catalogue();
  // The old background is restored before lastSelectedCategoryBG is pointed at the new one;
  // afterwards the old image could no longer be reached.
  if (lastSelectedCategoryBG && catalogue) lastSelectedCategoryBG->sprite = catalogue->unselectedSubCategory;
  if (oldTab && oldTab != newTab && catalogue) oldTab->Mark(false, catalogue->unselectedCategory.Get());
  std::vector<engine::Image*> images = categoryButton->GetComponentsInChildren<engine::Image>();
  if (images.size() >= 2) {
    // The background is the second-to-last image below the button: with three images it is index
    // 1. A button with fewer than two gets no highlight.
    lastSelectedCategoryBG = images[images.size() - 2];
    if (catalogue) lastSelectedCategoryBG->sprite = catalogue->selectedSubCategory;
  }
  if (newTab && catalogue) newTab->Mark(true, catalogue->selectedCategory.Get());
}

std::pair<ButtonListRef, ApplyAction> CharacterCreator::GetSelectedItemsList(const std::string& category) {
  // Besides returning the list and action, this chooses the animation AfterOptionApplied will
  // play. The default is set first so that an unknown category does not keep the previous one's
  // animation.
  wearAnimation = "Excited Animation";
  auto* catalogue = Catalogue();
  auto row = Categories().find(category);
  // An unknown category yields an empty list rather than a null one, because BuildPage
  // dereferences it.
  if (!catalogue || row == Categories().end()) return {std::make_shared<ButtonList>(), nullptr};
  ButtonListRef buttons = catalogue->GetWearableCategorySceneObjects(category);
  wearAnimation = row->second.animation;
  auto apply = row->second.apply;
  // The action holds the list weakly, so it does not keep the buttons of a replaced page alive.
  // Once that list is gone, a late press does nothing.
  std::weak_ptr<ButtonList> list = buttons;
  return {buttons, [apply, list](engine::SceneObject* button) {
            if (ButtonListRef held = list.lock()) apply(button, *held);
          }};
}

void CharacterCreator::AfterOptionApplied() {
  if (CharacterBehaviour* dressed = character.Get())
    if (engine::Animator* animator = dressed->animator.Get()) animator->Play(wearAnimation);
}

void CharacterCreator::PlaySwitchSound() {
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  if (hub && hub->Audio && characterSwitchSound) hub->Audio->PlayOneShot(characterSwitchSound.Get(), 1);
}

bool CharacterCreator::SetCharacter(CharacterBehaviour* next, bool slide, bool save) {
  // A running slide refuses the swap before anything is saved or moved.
  if (Running(settingNewCharacter)) return false;
  // Saving comes before next is checked and while character is still the old one. SaveSequence
  // relies on this: with no next character, the current one is saved all the same and false is
  // returned.
  if (save) SaveData();
  if (!next || dynamic_cast<Core::Entities::Character_2::NakedCharacterBehaviour*>(next)) return false;
  PlaySwitchSound();
  next->SetParent(nullptr);
  if (engine::SceneObject* chamber = selectedCharacter.Get()) next->Owner().SetParent(chamber);
  if (slide) {
    // The slide runs on the character rather than on this panel, and its handle blocks further
    // swaps until it ends.
    settingNewCharacter = next->StartRoutine(MoveCharacterInChamber(next, characterStandPoint, characterScale));
  } else {
    next->transform().SetLocalPosition(characterStandPoint);
    next->SetLocalScaleLerped(characterScale);
  }
  // Must run before character is overwritten below. The old character keeps its x and y, moves to
  // z -45 and is handed to the palette; passing the current character again skips this.
  if (CharacterBehaviour* previous = character.Get(); previous && previous != next) {
    engine::Vec3 p = previous->transform().Position();
    previous->transform().SetPosition({p.x, p.y, -45});
    if (CharacterPalette* palette = CurrentPalette(*this)) palette->OnHandleInteractee(previous);
  }
  character = next;
  // The shared catalogue has to name the same character as the panel.
  if (auto* catalogue = characterAssetManager.Get()) catalogue->SetCharacter(next);
  return true;
}

// Slides the character to target in an arc, first up to 150 above target.y and then down. Progress
// counts frames, not seconds: about 16 steps of 0.05 for the rise, then about 20 of 0.01 for the
// fall.
engine::Routine CharacterCreator::MoveCharacterInChamber(engine::Ref<CharacterBehaviour> moving, engine::Vec3 target,
                                                         engine::Vec3 scale) {
  // The routine belongs to the character and can outlast the panel, so the panel is reached
  // through a Ref.
  engine::Ref<CharacterCreator> self = this;
  if (!moving) co_return;
  float step = 0;
  const float startY = moving->transform().LocalPosition().y;
  const float middleY = target.y + 150;
  const float startZ = moving->transform().LocalPosition().z;
  while (moving) {
    engine::Vec3 s = moving->transform().LocalScale();
    // A fifth of the remaining gap is closed per frame: from 1 towards 2 gives 1.2, then 1.36.
    // This only approaches the goal, so the last step sets the exact scale.
    moving->transform().SetLocalScale(s + (scale - s) * 0.2f);
    step = std::min(1.0f, step + (step < 0.8f ? 0.05f : 0.01f));
    if (step >= 1) {
      moving->transform().SetLocalPosition(target);
      moving->transform().SetLocalScale(scale);
      // Clearing the handle lets SetCharacter and GreenButtonClicked work again.
      if (self) self->settingNewCharacter = {};
      co_return;
    }
    // x is eased from where the character is now, so the steps compound; y below is eased from
    // fixed start heights.
    const float x = engine::easing::EaseInCirc(moving->transform().LocalPosition().x, target.x, step);
    const bool rising = step < 0.8f;
    // Each phase maps its part of step to 0..1: step 0.4 is halfway up, step 0.9 halfway down.
    // middleY ends one phase and begins the other, so the height does not jump.
    const float y = rising ? engine::easing::EaseOutCirc(startY, middleY, step / 0.8f)
                           : engine::easing::EaseOutCirc(middleY, target.y, (step - 0.8f) / 0.2f);
    // Depth is not eased: z stays at its start value during the rise and switches to the target's
    // when the fall begins.
    moving->transform().SetLocalPosition({x, y, rising ? startZ : target.z});
    co_await engine::WaitNextFrame();
  }
}

void CharacterCreator::BeforeOptionApplied() {
  PlaySwitchSound();
  untouchedStandIn.Reset();
}

void CharacterCreator::SaveData() {
  CharacterBehaviour* dressed = character.Get();
  // The null test keeps an absent character from matching an empty untouchedStandIn.
  if (dressed && dressed == untouchedStandIn.Get()) {
    GetWorld().GetLog().Info("Creator: the untouched stand-in is not saved");
    return;
  }
  CharacterPalette* palette = CurrentPalette(*this);
  if (!dressed || !palette || !palette->database) return;
  // The database is written out only if it accepted this character.
  if (palette->database->SaveCustomCharacter(dressed)) palette->database->SaveAll();
}

void CharacterCreator::GreenButtonClicked() {
  untouchedStandIn.Reset();
  if (Running(settingNewCharacter) || Running(greenButtonRoutine)) return;
  greenButtonRoutine = StartRoutine(SaveSequence());
}

// Saves the current character and brings in the next one from the palette, with input blocked
// meanwhile. The waits add up to 5 seconds, or 6 when the palette first has to be opened. The
// panel may go away during a wait, so self is tested after each one before any member is used.
engine::Routine CharacterCreator::SaveSequence() {
  engine::Ref<CharacterCreator> self = this;
  GameManager_2* shell = GameManager_2::Instance();
  engine::Ref<engine::SceneObject> blocker = shell ? shell->inputBlocker : engine::Ref<engine::SceneObject>();
  if (blocker) blocker->SetActive(true);
  if (CharacterBehaviour* dressed = character.Get())
    if (engine::Animator* animator = dressed->animator.Get()) animator->Play("Save Mode Animation");
  co_await engine::WaitSeconds(2);
  if (!self) co_return;
  CharacterCreatorInteractiveSystem* hub = Hub();
  // Only the hub's own palette is used here. Without one there is no next character, and the
  // sequence comes down to saving.
  CharacterPalette* palette = hub ? hub->palette() : nullptr;
  if (palette && palette->IsShowing == Core::Systems::Palette::State::Hidden) {
    palette->TogglePalette(Core::Systems::Palette::State::Visible);
    GetWorld().GetLog().Info("Palette Opening");
    co_await engine::WaitSeconds(1);
    if (!self) co_return;
  }
  CharacterBehaviour* next = nullptr;
  if (palette) {
    // The first object shown in the palette is the next character; next stays null if the palette
    // is empty or that object is not a character.
    std::vector<Core::Systems::Palette::PaletteObject*> shown = palette->GetCharacterLoadedInPalette();
    if (!shown.empty()) next = dynamic_cast<CharacterBehaviour*>(shown.front());
  }
  // The character leaves the strip only when SetCharacter accepted it; after a refusal it stays
  // there to be chosen later.
  if (SetCharacter(next, true, true))
    if (auto* strip = palette ? palette->content.Get() : nullptr) strip->RemoveObjectFromPalette(next);
  GetWorld().GetLog().Info("Changing Character");
  co_await engine::WaitSeconds(2);
  if (!self) co_return;
  if (palette) palette->TogglePalette(Core::Systems::Palette::State::Hidden);
  GetWorld().GetLog().Info("Palette Opening");
  co_await engine::WaitSeconds(1);
  if (!self) co_return;
  // From here GreenButtonClicked accepts a new press.
  greenButtonRoutine = {};
  if (blocker) blocker->SetActive(false);
}

void CharacterCreator::Reset() {
  // Without a character there is neither a sound nor a routine.
  if (!character) return;
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  if (hub && hub->Audio && resetSound) hub->Audio->PlayOneShot(resetSound.Get(), 1);
  StartRoutine(ResetRoutine());
}

engine::Routine CharacterCreator::ResetRoutine() {
  engine::Ref<CharacterCreator> self = this;
  if (poof) poof->Play();
  // The effect plays for 0.2 seconds before the character is replaced. The palette and character
  // are looked up after the wait, so a swap made meanwhile is respected.
  co_await engine::WaitSeconds(0.2);
  if (!self) co_return;
  CharacterPalette* palette = CurrentPalette(*this);
  if (character && palette && palette->database) {
    CharacterBehaviour* fresh =
        palette->database->ResetCustomCharacter(character.Get(), characterStandPoint, characterScale, creatorType);
    if (fresh) {
      GetWorld().GetLog().Infof("Creator: {} reset", fresh->customizedGuid);
      // The reset can hand back a different object, so both the panel and the shared catalogue are
      // pointed at it. On a null result the current character stays.
      character = fresh;
      if (auto* catalogue = characterAssetManager.Get()) catalogue->SetCharacter(fresh);
    }
  }
  // Cleared whether or not the reset succeeded, so that swaps and the green button are not held up
  // by an earlier slide.
  settingNewCharacter = {};
}

void CharacterCreator::OnCategoryLoadingStart() {
  if (loadingObject) loadingObject->SetActive(true);
}

void CharacterCreator::OnCategoryLoadingFinished() {
  if (loadingObject) loadingObject->SetActive(false);
}

void CharacterCreator::OnLateFrame() {
  // Mouth and eyebrows are updated for the current character alone; one that was swapped out is no
  // longer driven from here.
  if (CharacterBehaviour* dressed = character.Get()) {
    dressed->skinData.mouthHandler.UpdateMouth();
    dressed->skinData.eyebrowHandler.UpdateEyebrows();
  }
}

bool CharacterCreator::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "OnCategorySelected") {
    engine::SceneObject* button = nullptr;
    // The button is found by name, and the last match wins. An unknown name leaves it null, which
    // OnCategorySelected ignores, yet the message still counts as handled.
    for (const auto& ref : categoryButtons)
      if (ref && ref->Name() == arg.text) button = ref.Get();
    OnCategorySelected(button);
  } else if (name == "UpdateAsset") {
    // Only "true" and "1" page forward; any other text, including an empty one, pages back.
    UpdateAsset(arg.text == "true" || arg.text == "1");
  } else if (name == "GreenButtonClicked") {
    GreenButtonClicked();
  } else if (name == "Reset") {
    Reset();
  } else {
    // False tells the caller that the name is not one of this panel's messages.
    return false;
  }
  return true;
}

}  // namespace Character::Creator
