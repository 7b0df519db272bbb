#include "game/palette/CharacterPalette.h"

#include <algorithm>
#include <exception>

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
#include "game/palette/AnimationSelector.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPaletteData.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"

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

CharacterPalette* CharacterPalette::Current() { return engine::ServiceSlot<CharacterPalette>::Get(); }

void CharacterPalette::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, data);
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, camOffsetY);
  ENGINE_FIELD(v, customCharacterAnim);
  ENGINE_FIELD(v, animationSelector);
  ENGINE_FIELD(v, hiddenPositionY);
  ENGINE_FIELD(v, shownPositionY);
  ENGINE_FIELD(v, cameraHiddenOffset);
  ENGINE_FIELD(v, cameraShownOffset);
}

void CharacterPalette::OnDestroy() {
  if (Current() == this) engine::ServiceSlot<CharacterPalette>::Clear();
  IObject::OnDestroy();
}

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
  for (auto& record : data)
    if (CharacterPaletteData* d = record.Get()) shipped.push_back(d);
  co_await database->Load(shipped);

  if (hub) {
    SetISystem(hub);
    if (engine::Camera* camera = hub->Camera.Get()) Owner().SetParent(&camera->Owner(), false);
    transform().SetLocalPosition({0, 0, 10});
    CurrentGameSystem = &hub->gameplay;
  }
  if (engine::GetBool(configuration, "CharacterCreator", false)) {
    if (CurrentGameSystem) CurrentGameSystem->SetCharacterPalette(nullptr, this);
    ToggleFavourites();
  } else {
    // The play-mode handler keeps the scene's tab and places its characters.
    if (CurrentGameSystem) CurrentGameSystem->SetCharacterPalette(ISystemTab::GetSystemTab(hub), this);
    database->SetWorld(WorldName(configuration));
    database->SetCharacterType(CharacterType::TWOLEGGED);
    SetCurrentTab(database->GetTab(static_cast<int>(CharacterCategory::Cat_TwoLegged)));
  }
  visibility = 0;
  TogglePalette(State::Hidden);
  isLoading = false;
  UpdatePositions();
}

void CharacterPalette::OnSceneUnload() {
  try {
    if (IsShowing == State::Visible) TogglePalette(true);
    SaveState();
    if (BatchPaletteContent* strip = content.Get()) strip->SetObjects(nullptr);
    std::vector<engine::Ref<PaletteObject>> placed;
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

void CharacterPalette::SaveState() {
  if (BatchPaletteContent* strip = content.Get()) strip->UnloadCurrentBatch();
  if (database) database->SaveAll();
}

void CharacterPalette::TogglePalette(bool) {
  TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible);
}

void CharacterPalette::TogglePalette(State state) {
  IsShowing = state;
  const bool shown = state == State::Visible;
  if (engine::SceneObject* on = Owner().FindPath("Button/on_graphic")) on->SetActive(shown);
  if (engine::SceneObject* off = Owner().FindPath("Button/off_graphic")) off->SetActive(!shown);
}

void CharacterPalette::UpdatePositions() {
  if (isLoading) return;
  const float target = static_cast<float>(static_cast<int>(IsShowing));
  const float step = std::clamp(8.0f * static_cast<float>(GetWorld().DeltaTime()), 0.0f, 1.0f);
  visibility += (target - visibility) * step;
  engine::Vec3 local = transform().LocalPosition();
  local.y = hiddenPositionY + (shownPositionY - hiddenPositionY) * visibility;
  transform().SetLocalPosition(local);
  camOffsetY = cameraHiddenOffset + (cameraShownOffset - cameraHiddenOffset) * std::clamp(visibility, 0.0f, 1.0f);
}

void CharacterPalette::SetCurrentTab(const PaletteTab& tab) {
  currentTab = tab;
  if (BatchPaletteContent* strip = content.Get()) strip->SetObjects(&currentTab);
}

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
