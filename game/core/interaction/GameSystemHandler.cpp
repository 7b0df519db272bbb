/*
 * Brings the character palette into the scene, keeps it inactive until play mode is entered and
 * lets it raise the camera. The palette can be held in two places, palette_ here and
 * characterPalette at the scene loader; OnSceneLoaded fills both, and CurrentPalette asks the
 * loader first. SetCharacterPalette adds the tab and the characters it places, and OnSceneUnload
 * saves those characters before it drops the palette, the tab and the list.
 */
#include "game/core/interaction/GameSystemHandler.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/characters/Mannequin.h"
#include "game/core/entities/IEntity.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/IEPalette.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"

namespace Core::Systems {

using Palette::CharacterPalette;
using Palette::PaletteObject;
using Palette::State;

namespace {

void SetLoaderPalette(CharacterPalette* palette) {
  if (SceneBuilder* loader = SceneBuilder::Instance()) loader->characterPalette = palette;
}

}  // namespace

CharacterPalette* GameSystemHandler::palette() const { return palette_.Get(); }

void GameSystemHandler::SetPalette(CharacterPalette* value) { palette_ = value; }

// A handler that found a palette at the loader makes none of its own, so palette_ alone may be
// empty while the scene does have a palette.
CharacterPalette* GameSystemHandler::CurrentPalette() const {
  if (SceneBuilder* loader = SceneBuilder::Instance())
    if (CharacterPalette* current = loader->characterPalette.Get()) return current;
  return palette_.Get();
}

void GameSystemHandler::SetCharacterPalette(std::shared_ptr<Palette::ISystemTab> tab, CharacterPalette* value) {
  tab_ = std::move(tab);
  palette_ = value;
  paletteObjects.clear();
  // The old list is gone by now: a null tab or palette leaves no placed characters, though both
  // values are kept as given.
  if (!tab_ || !value) return;
  for (PaletteObject* placed : tab_->ApplyPlacement(value->database.get())) paletteObjects.emplace_back(placed);
}

engine::Routine GameSystemHandler::OnSceneLoaded(nlohmann::json configuration, nlohmann::json) {
  InteractiveSystem* hub = iSystem.Get();
  AssetLoader* assets = AssetLoader::Instance();
  if (!hub || !assets) co_return;
  // A location in parts has one character palette, made by the scene's hub, which loads first.
  if (SceneBuilder* loader = SceneBuilder::Instance(); loader && loader->characterPalette) co_return;
  mannequin = assets->LoadAssetByName<Core::Entities::Character_2::Wearable::Mannequin>("Mannequin");
  CharacterPalette* templ = assets->LoadAssetByName<CharacterPalette>("CharacterPalette");
  if (!templ) {
    hub->GetWorld().GetLog().Warning("No \"CharacterPalette\" asset: play mode runs without a character palette");
    co_return;
  }
  engine::SceneObject* copy = hub->GetWorld().Instantiate(templ->Owner());
  CharacterPalette* made = copy ? copy->GetComponent<CharacterPalette>() : nullptr;
  if (!made) co_return;
  // Both references are set before the wait below, so code that runs during the palette's own load
  // already finds it.
  palette_ = made;
  SetLoaderPalette(made);
  co_await made->OnSceneLoaded(hub, std::move(configuration));
  // Fetched again from the reference, since the palette may have been reset or replaced during the
  // wait.
  if (CharacterPalette* loaded = palette_.Get()) loaded->Owner().SetActive(false);
}

engine::Routine GameSystemHandler::OnSceneUnload(nlohmann::ordered_json*) {
  // Taken before the loader's reference is cleared below, because the database may belong to the
  // loader's palette and not to this handler's.
  CharacterPalette* current = CurrentPalette();
  Palette::CharacterDatabase* database = current ? current->database.get() : nullptr;
  for (auto& ref : paletteObjects) {
    PaletteObject* character = ref.Get();
    // A character destroyed since it was placed has an empty reference and is not saved.
    if (!character) continue;
    if (database) database->SaveCharacterState(character);
    if (tab_) tab_->SaveObjectData(character);
  }
  if (CharacterPalette* own = palette_.Get()) own->OnSceneUnload();
  SetLoaderPalette(nullptr);
  paletteObjects.clear();
  palette_.Reset();
  tab_.reset();
  co_return;
}

// The offsets add up: with the scroll camera at y = 2, a character offset of 1 and an object
// offset of 0.5, the result is 3.5, or 2.5 without a character palette. With neither palette y
// stays as passed in, and only x follows the scroll camera.
engine::Vec3 GameSystemHandler::UpdateCamera(engine::Vec3 current) {
  InteractiveSystem* hub = iSystem.Get();
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  if (!scroll) return {current.x, current.y, -50};
  float y = current.y;
  if (CharacterPalette* shown = palette_.Get()) {
    shown->UpdatePositions();
    y = scroll->camPosition.y + shown->camOffsetY;
  }
  // The object palette that serves this scene raises the camera by its own offset while it shows.
  if (Palette::IEPalette* objects = Palette::IEPalette::Instance(); objects && objects->GetISystem() == hub)
    y = (palette_ ? y : scroll->camPosition.y) + objects->camOffset.y;
  return {scroll->camPosition.x, y, -50};
}

engine::Routine GameSystemHandler::OnEnter(ISystemHandler*) {
  if (CharacterPalette* shown = palette_.Get()) {
    shown->TogglePalette(State::Hidden);
    shown->Owner().SetActive(true);
  }
  co_return;
}

// The palette stays active for half a second after its switch to State::NA and is then
// deactivated. It is looked up again after the wait because an unload in between resets palette_.
engine::Routine GameSystemHandler::OnExit(ISystemHandler*) {
  CharacterPalette* shown = palette_.Get();
  if (!shown) co_return;
  shown->TogglePalette(State::NA);
  co_await engine::WaitSeconds(0.5);
  if (CharacterPalette* still = palette_.Get()) still->Owner().SetActive(false);
}

void GameSystemHandler::InitIEntity(Core::Entities::IEntity* entity) {
  if (entity) entity->InitInPlayMode();
}

}  // namespace Core::Systems
