/*
 * Runs the character strip of a scene: it loads the character database, shows one tab of GUIDs at
 * a time and moves characters between that tab and the scene's placed list. OnSceneLoaded
 * publishes the palette in a service slot, waits for the database, then binds either the creator
 * or the play-mode handler and picks the first tab. OnSceneUnload saves, parks the placed
 * characters and gives the slot up. Pointer and tap input is handed to the BatchPaletteContent
 * strip. IsShowing holds the wanted state, while visibility eases towards it in UpdatePositions
 * and sets the panel height and camera offset.
 */
#include "game/palette/CharacterPalette.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Camera.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/LoadScene.h"
#include "game/core/util/TransformExtension.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPaletteData.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"
#include "game/services/ads/AdsHandler.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(CharacterPalette, "CharacterPalette");

namespace {

// "worldName" carries the world by name ("Home"); an island number, as a number or text, is also
// taken. Anything else is no world (-1).
IslandNames WorldName(const nlohmann::json& configuration) {
  if (auto name = IslandFromName(engine::GetString(configuration, "worldName", ""))) return *name;
  return static_cast<IslandNames>(engine::GetInt(configuration, "worldName", static_cast<int>(IslandNames::None)));
}

}  // namespace

CharacterPalette::CharacterPalette() { id = Core::ID::CHARACTER_PALETTE; }

CharacterPalette::~CharacterPalette() = default;

// The slot is filled at the start of OnSceneLoaded, before the database has loaded, so a palette
// found here may still be loading.
CharacterPalette* CharacterPalette::Current() { return engine::ServiceSlot<CharacterPalette>::Get(); }

// Only settings and links are visited. The database, the current tab and visibility are run-time
// state, which OnSceneLoaded sets up anew.
void CharacterPalette::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, data);
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, camOffsetY);
  ENGINE_FIELD(v, customCharacterAnim);
  ENGINE_FIELD(v, animationSelector);
  ENGINE_FIELD(v, petAnimationSelector);
  ENGINE_FIELD(v, hiddenPositionY);
  ENGINE_FIELD(v, shownPositionY);
  ENGINE_FIELD(v, cameraHiddenOffset);
  ENGINE_FIELD(v, cameraShownOffset);
  ENGINE_FIELD(v, onOffButton);
  ENGINE_FIELD(v, categoryButton);
  ENGINE_FIELD(v, worldButton);
}

// Maps message names to the toggles; ToggleCharacters takes its category from the integer
// argument. A name not listed goes to IObject, whose answer is returned.
bool CharacterPalette::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "TogglePalette") TogglePalette(false);
  else if (name == "ToggleWorld") ToggleWorld();
  else if (name == "ToggleFavourites") ToggleFavourites();
  else if (name == "ToggleCharacters") ToggleCharacters(arg.integer);
  else return IObject::OnMessage(name, arg);
  return true;
}

void CharacterPalette::OnDestroy() {
  // The next scene's palette may already have taken the slot, so it is emptied only while it still
  // holds this one.
  if (Current() == this) engine::ServiceSlot<CharacterPalette>::Clear();
  IObject::OnDestroy();
}

// A coroutine that is suspended while the database loads. isLoading stays set until the end and
// makes UpdatePositions return at once, so the flag has to drop before the last call.
engine::Routine CharacterPalette::OnSceneLoaded(Core::Systems::InteractiveSystem* hub, nlohmann::json configuration) {
  isLoading = true;
  engine::ServiceSlot<CharacterPalette>::Set(this);
  if (!content.Get()) {
    content = Owner().GetComponent<BatchPaletteContent>();
    if (!content.Get()) content = Owner().AddComponent<BatchPaletteContent>();
  }
  content->Init(this);
  database = std::make_unique<CharacterDatabase>(this);
  std::vector<CharacterPaletteData*> shipped;
  // Empty references are dropped, so Load receives only existing records, in the order they have
  // in data.
  for (auto& record : data)
    if (CharacterPaletteData* d = record.Get()) shipped.push_back(d);
  co_await database->Load(shipped);

  if (hub) {
    SetISystem(hub);
    if (engine::Camera* camera = hub->Camera.Get()) Owner().SetParent(&camera->Owner(), false);
    // Set after the reparenting, so that the offset counts from the camera when there is one.
    transform().SetLocalPosition({0, 0, 10});
    CurrentGameSystem = &hub->gameplay;
  }
  // The creator scene is opened with "CharacterCreator" from its tile and "TwoLeggedCC" from the
  // palette's empty slot: either binds the panel to the creator.
  if (engine::GetBool(configuration, "CharacterCreator", false) ||
      engine::GetBool(configuration, CharacterDatabase::CREATOR_SCENE, false)) {
    // A hub of another kind, or none, leaves this link null, and IsCharacterCreatorMode then
    // answers false.
    CharacterCreator.Reset(dynamic_cast<Character::Creator::CharacterCreatorInteractiveSystem*>(hub));
    if (CurrentGameSystem) CurrentGameSystem->SetCharacterPalette(nullptr, this);
    ToggleFavourites();
    if (engine::SceneObject* world = worldButton.Get()) world->SetActive(false);
  } else {
    // The play-mode handler keeps the scene's tab and places its characters.
    if (CurrentGameSystem) CurrentGameSystem->SetCharacterPalette(ISystemTab::GetSystemTab(hub), this);
    // World and type are set before the icon and the tab are fetched, since the database answers
    // for its current world.
    database->SetWorld(WorldName(configuration));
    database->SetCharacterType(CharacterType::TWOLEGGED);
    ShowWorldIcon();
    // ToggleCharacters compares with this value, so asking for the category already shown does not
    // rebuild the strip.
    currentPetcategory = static_cast<int>(CharacterCategory::Cat_TwoLegged);
    SetCurrentTab(database->GetTab(currentPetcategory));
  }
  // The palette starts hidden without easing there. The State overload is used because the bool
  // one would also flip the state and touch the banner and the floor buttons.
  visibility = 0;
  TogglePalette(State::Hidden);
  SetButtonPositions();
  // The custom characters' own world (the creator reached from the palette's empty slot) keeps
  // the palette where the creator puts it.
  if (engine::SceneObject* toggle = onOffButton.Get())
    toggle->SetActive(WorldName(configuration) != IslandNames::TwoLeggedCCPack_1);
  for (AnimationSelector* picker : {animationSelector.Get(), petAnimationSelector.Get()})
    if (picker) picker->Init(&transform());
  isLoading = false;
  UpdatePositions();
}

void CharacterPalette::OnSceneUnload() {
  // A std::exception skips the remaining steps and is logged, but the slot below is still given
  // up, so Current() does not go on returning an unloaded palette.
  try {
    if (IsShowing == State::Visible) TogglePalette(true);
    SaveState();
    if (BatchPaletteContent* strip = content.Get()) strip->SetObjects(nullptr);
    std::vector<engine::Ref<PaletteObject>> placed;
    // The list is swapped out first, so the handler's own list is already empty while the
    // characters are parked, and nothing done to it can disturb the loop.
    if (CurrentGameSystem) placed.swap(CurrentGameSystem->paletteObjects);
    for (auto& character : placed)
      if (PaletteObject* object = character.Get(); object && database) database->PutInBuffer(object, true);
    CurrentGameSystem = nullptr;
    Owner().SetActive(false);
    SetISystem(nullptr);
  } catch (const std::exception& error) {
    GetWorld().GetLog().Error(std::string("Character palette unload failed: ") + error.what());
  }
  if (Current() == this) engine::ServiceSlot<CharacterPalette>::Clear();
}

// The strip gives up its batch before the files are written, so anything that unloading records in
// the database is saved too.
void CharacterPalette::SaveState() {
  if (BatchPaletteContent* strip = content.Get()) strip->UnloadCurrentBatch();
  if (database) database->SaveAll();
}

// Flips between shown and hidden. A slide still running is stopped first, so two routines never
// move the floor buttons at once. sceneIsUnloading only keeps the banner from coming back.
void CharacterPalette::TogglePalette(bool sceneIsUnloading) {
  if (floorButtonSlide) StopRoutine(floorButtonSlide);
  floorButtonSlide = {};
  AdsHandler* ads = AdsHandler::Instance();
  LoadScene* floors = LoadScene::Instance();
  // Read before the State overload changes IsShowing, because the floor buttons need the direction
  // further down. Any state but Visible counts as closed.
  const bool opening = IsShowing != State::Visible;
  if (opening) {
    TogglePalette(State::Visible);
    if (ads) ads->HideBannerAd(AdPlacements::Default);
  } else {
    TogglePalette(State::Hidden);
    // The banner returns only if the scene stays and neither animation picker is on screen.
    if (!sceneIsUnloading && !AnyPickerVisible() && ads) ads->ShowBannerAd(AdPlacements::Default);
  }
  if (floors && Owner().ActiveInHierarchy()) floorButtonSlide = StartRoutine(floors->UpdateBtnPosition(opening));
}

// Sets the wanted state, the toggle's graphics and the category button, but does not move the
// panel; UpdatePositions does that over later calls.
void CharacterPalette::TogglePalette(State state) {
  IsShowing = state;
  const bool shown = state == State::Visible;
  if (engine::SceneObject* button = onOffButton.Get()) {
    if (engine::SceneObject* on = button->FindPath("on_graphic")) on->SetActive(shown);
    if (engine::SceneObject* off = button->FindPath("off_graphic")) off->SetActive(state == State::Hidden);
  }
  if (engine::SceneObject* category = categoryButton.Get()) category->SetActive(shown);
}

bool CharacterPalette::AnyPickerVisible() const {
  const AnimationSelector* pickers[] = {animationSelector.Get(), petAnimationSelector.Get()};
  return std::any_of(std::begin(pickers), std::end(pickers), [](const AnimationSelector* p) { return p && p->IsVisible(); });
}

void CharacterPalette::UpdatePositions() {
  if (isLoading) return;
  const float target = static_cast<float>(static_cast<int>(IsShowing));
  // Covers a share of the remaining way that grows with frame time. At 0.05 s the step is 0.4, so
  // visibility goes from 0 to 0.4 and then 0.64 towards a target of 1. At 0.2 s the product 1.6 is
  // cut to 1, which lands on the target instead of overshooting it.
  const float step = std::clamp(8.0f * static_cast<float>(GetWorld().DeltaTime()), 0.0f, 1.0f);
  visibility += (target - visibility) * step;
  engine::Vec3 local = transform().LocalPosition();
  local.y = hiddenPositionY + (shownPositionY - hiddenPositionY) * visibility;
  // Shown or hidden for good, the palette stays put: it is not set where it is (with all it carries).
  Library::Extensions::TransformExtension::SetLocalPositionIfChanged(transform(), local);
  camOffsetY = cameraHiddenOffset + (cameraShownOffset - cameraHiddenOffset) * std::clamp(visibility, 0.0f, 1.0f);
}

// Places the buttons from the camera's width, changing only x. With a width of 20 half is 10, so
// the toggle sits at 9.5, the category button at -9.5 and the scroll buttons at 9 and -9. It needs
// the hub, so SetISystem must have run.
void CharacterPalette::SetButtonPositions() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  const float half = hub->cameraSize.x / 2;
  auto placeX = [](engine::SceneObject* button, float x) {
    if (!button) return;
    engine::Vec3 at = button->transform().LocalPosition();
    at.x = x;
    button->transform().SetLocalPosition(at);
  };
  placeX(onOffButton.Get(), half - 0.5f);
  placeX(categoryButton.Get(), -half + 0.5f);
  if (BatchPaletteContent* strip = content.Get()) {
    placeX(strip->rightScroll.Get(), half - 1);
    placeX(strip->leftScroll.Get(), -half + 1);
  }
}

void CharacterPalette::SetCurrentTab(const PaletteTab& tab) {
  // The strip is given the address of this member, not of the argument, which is often a temporary
  // from GetTab. The transfer methods later edit this same copy.
  currentTab = tab;
  if (BatchPaletteContent* strip = content.Get()) strip->SetObjects(&currentTab);
}

void CharacterPalette::ShowWorldIcon() {
  if (engine::SceneObject* shown = worldIcon.Get()) GetWorld().Destroy(shown);
  // Cleared before the early return, so a world without an icon leaves no reference to the
  // destroyed one.
  worldIcon.Reset();
  engine::SceneObject* button = worldButton.Get();
  engine::SceneObject* icon = database ? database->GetCurrentWorldIconAnimation() : nullptr;
  if (!button || !icon) return;
  worldIcon = GetWorld().Instantiate(*icon, button);
  if (engine::SceneObject* made = worldIcon.Get()) made->transform().SetLocalPosition({0, 0, -2});
}

void CharacterPalette::ToggleWorld() {
  if (!database) return;
  // The database moves on before the icon and tab are fetched. Category 0 asks for the adult
  // characters of every world.
  database->ToggleWorld();
  ShowWorldIcon();
  SetCurrentTab(database->GetTab(0));
}

void CharacterPalette::ToggleCharacters(int category) {
  if (category == currentPetcategory || !database) return;
  currentPetcategory = category;
  SetCurrentTab(database->GetTab(category));
}

void CharacterPalette::ToggleCP(Core::Entities::IObject* object) {
  // Set directly because OnHandleInteractee refuses everything unless the palette is Visible.
  // Banner, buttons and floor slide are left as they are.
  IsShowing = State::Visible;
  OnHandleInteractee(object);
}

void CharacterPalette::ChangeCharacterScaling(float v) {
  if (BatchPaletteContent* strip = content.Get()) strip->ChangeCharacterScaling(v);
}

IslandNames CharacterPalette::GetCurrentIslandName() const {
  // With no records the size is 0, so index 0 already fails the range check and None is returned.
  if (!database || database->currentIndex < 0 || database->currentIndex >= static_cast<int>(database->data.size()))
    return IslandNames::None;
  return database->data[static_cast<size_t>(database->currentIndex)]->island;
}

// Compares object identity; the GUID overload below also matches a different object that carries
// the same preferred GUID.
bool CharacterPalette::IsObjectInCurrentScene(const PaletteObject* character) const {
  if (!CurrentGameSystem || !character) return false;
  const auto& placed = CurrentGameSystem->paletteObjects;
  return std::any_of(placed.begin(), placed.end(), [&](const auto& ref) { return ref.Get() == character; });
}

bool CharacterPalette::IsObjectInCurrentScene(const std::string& guid) const {
  if (!CurrentGameSystem) return false;
  const auto& placed = CurrentGameSystem->paletteObjects;
  return std::any_of(placed.begin(), placed.end(), [&](const auto& ref) {
    const PaletteObject* object = ref.Get();
    return object && object->PreferredGuid() == guid;
  });
}

// Takes the character off the tab, then enters it in the handler's placed list and the scene's
// tab. Without a game system only the palette's tab changes.
void CharacterPalette::TransferObjectToCurrentScene(PaletteObject* character) {
  if (!character) return;
  // The preferred GUID is the one the tab lists, custom characters included.
  currentTab.Remove(character->PreferredGuid());
  if (!CurrentGameSystem) return;
  // A character dropped again while already in the scene keeps its single entry.
  if (!IsObjectInCurrentScene(character)) CurrentGameSystem->paletteObjects.emplace_back(character);
  ISystemTab::AddObjectTo(character, CurrentGameSystem->Tab().get());
}

// The reverse of TransferObjectToCurrentScene; the two must stay in step, or a character would be
// listed in both places or in neither.
void CharacterPalette::TransferObjectFromCurrentScene(PaletteObject* character) {
  if (!character) return;
  currentTab.Add(character->PreferredGuid());
  if (!CurrentGameSystem) return;
  std::erase_if(CurrentGameSystem->paletteObjects, [&](const auto& ref) { return ref.Get() == character; });
  ISystemTab::RemoveObjectFrom(character, CurrentGameSystem->Tab().get());
}

bool CharacterPalette::IsCharacterCreatorMode() const {
  auto* creator = dynamic_cast<Character::Creator::CharacterCreatorInteractiveSystem*>(CharacterCreator.Get());
  return creator && creator->IsCreatorMode();
}

// True only when the palette is Visible, the object is a PaletteObject and the strip accepts the
// drop.
bool CharacterPalette::OnHandleInteractee(Core::Entities::IObject* interactee) {
  if (IsShowing != State::Visible) return false;
  auto* character = dynamic_cast<PaletteObject*>(interactee);
  BatchPaletteContent* strip = content.Get();
  return character && strip && strip->OnCharacterDropped(character);
}

// Updates the strip's contents only; the panel's own slide is in
// CharacterPalette::UpdatePositions.
void CharacterPalette::IUpdate() {
  if (BatchPaletteContent* strip = content.Get()) strip->UpdatePositions(true);
}

Core::Entities::IObject* CharacterPalette::OnPointerDown(engine::Vec2 point, int pointerId) {
  BatchPaletteContent* strip = content.Get();
  return strip ? strip->OnPointerDown(point, pointerId) : nullptr;
}

Core::Entities::IObject* CharacterPalette::OnPointerDrag(engine::Vec2 point, int pointerId) {
  BatchPaletteContent* strip = content.Get();
  return strip ? strip->OnPointerDrag(point, pointerId) : nullptr;
}

Core::Entities::IObject* CharacterPalette::OnPointerUp(engine::Vec2 point, int pointerId) {
  BatchPaletteContent* strip = content.Get();
  return strip ? strip->OnPointerUp(point, pointerId) : nullptr;
}

bool CharacterPalette::OnTap(engine::Vec2 point, int pointerId) {
  BatchPaletteContent* strip = content.Get();
  return strip && strip->OnTap(point, pointerId) != nullptr;
}

// Closes the first visible picker and uses up the press, so with both open it takes two presses.
// With none open IObject decides.
bool CharacterPalette::OnBackButton() {
  for (AnimationSelector* picker : {animationSelector.Get(), petAnimationSelector.Get()})
    if (picker && picker->IsVisible()) {
      picker->HideUI();
      return true;
    }
  return IObject::OnBackButton();
}

// Shows the custom characters' tab. Despite the name it does not switch back: a second call
// fetches the same tab again.
void CharacterPalette::ToggleFavourites() {
  if (!database) return;
  database->SetWorld(IslandNames::CharacterCreator);
  SetCurrentTab(database->GetCustomCharactersTab());
}

std::vector<PaletteObject*> CharacterPalette::GetCharacterLoadedInPalette() const {
  const BatchPaletteContent* strip = content.Get();
  return strip ? strip->GetCharactersLoadedInPalette() : std::vector<PaletteObject*>{};
}

}  // namespace Core::Systems::Palette
