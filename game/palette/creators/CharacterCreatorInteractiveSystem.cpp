/*
 * Brings up the creator scene, puts a character in its chamber and moves the view between room and
 * chamber. OnSceneLoaded wires the handler and panel, loads the objects and the palette, then
 * starts StartCreator. That routine opens the chamber and fills it from the pad, else with a fresh
 * character, else with a random custom one from the palette. The mode flag, palette_ and
 * gameplay.paletteObjects are the state these steps share. The coroutines hold a Ref to the hub
 * and test it after waits, because the hub can be gone when they resume.
 */
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Random.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/NakedCharacterBehaviour.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/storage/AssetLoader.h"
#include "game/objects/common/IECharacterSpawner.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/creators/CharacterCreator.h"
#include "game/palette/creators/CharacterCreatorInputSystem.h"

namespace Character::Creator {

using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::PaletteObject;

ENGINE_REGISTER_TYPE(CharacterCreatorInteractiveSystem, "CharacterCreatorInteractiveSystem");

void CharacterCreatorInteractiveSystem::VisitFields(engine::FieldVisitor& v) {
  InteractiveSystem::VisitFields(v);
  ENGINE_FIELD(v, characterCreator);
  ENGINE_FIELD(v, characterSpawner);
}

void CharacterCreatorInteractiveSystem::OnCreate() {
  InteractiveSystem::OnCreate();
  // Set after the base OnCreate, so this input system is the one in place whatever the base call
  // sets up.
  SetInputSystem(std::make_unique<CharacterCreatorInputSystem>(*this));
}

void CharacterCreatorInteractiveSystem::RegisterTouchCollider(engine::Collider2D* collider,
                                                              Core::Entities::IObject* object) {
  // The scale is reset before the base registers the collider, so its touch area is not stretched
  // by a scale of its own. A null collider skips only this step.
  if (collider) collider->transform().SetLocalScale({1, 1, 1});
  InteractiveSystem::RegisterTouchCollider(collider, object);
}

engine::Routine CharacterCreatorInteractiveSystem::OnSceneLoaded(nlohmann::json configuration) {
  engine::Ref<CharacterCreatorInteractiveSystem> self = this;
  SetConfiguration(configuration);
  SetSystemHandler(&gameplay);
  // Handler, back-references and panel are wired before the first co_await, so nothing that runs
  // during the loads finds them unset.
  gameplay.iSystem = this;
  creator.iSystem = this;
  if (CharacterCreator* panel = characterCreator.Get()) panel->Init(this);
  isCreatorMode_ = false;
  co_await FetchAll();
  // After a wait only self may be tested; once it reads null, no member of this object can be
  // touched.
  if (!self) co_return;
  co_await StartIObjects();
  if (!self) co_return;
  // The scene holds one palette: the hub's, made before the play handler's load so that the handler
  // makes its own only when this template does not load.
  AssetLoader* loader = AssetLoader::Instance();
  auto* templ = loader ? loader->LoadAssetByPath<CharacterPalette>(PalettePath) : nullptr;
  if (templ) {
    engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &Owner());
    palette_ = copy->GetComponent<CharacterPalette>();
    if (::SceneBuilder* builder = ::SceneBuilder::Instance()) builder->characterPalette = palette_;
  } else {
    GetWorld().GetLog().Warning(std::string("No character palette at ") + PalettePath);
  }
  co_await LoadAll(_configData());
  if (!self) co_return;
  if (CharacterPalette* own = palette_.Get()) {
    co_await own->OnSceneLoaded(this, _configData());
    if (!self) co_return;
  }
  // Started as a routine of its own and not awaited: it can spend seconds polling the palette, and
  // the scene load must not wait for that.
  StartRoutine(StartCreator());
}

engine::Routine CharacterCreatorInteractiveSystem::OnSceneUnload() {
  gameplay.paletteObjects.clear();
  co_return;
}

bool CharacterCreatorInteractiveSystem::SetCharacter(CharacterBehaviour* character, bool save) {
  CharacterCreator* panel = characterCreator.Get();
  // False without a panel or when the panel refuses; the drop area relies on this to send the
  // character back to the palette.
  return panel && panel->SetCharacter(character, true, save);
}

void CharacterCreatorInteractiveSystem::SwitchToCreator() {
  if (Core::Entities::IOScrollingObject* scroll = ScrollingListner()) {
    scroll->SetMultilevelIndex(1, true);
    // The locked camera stays where the scrolling object puts it: straight over the chamber.
    scroll->camPosition.x = 0;
    // The camera's position, its target and the hub's own record all get x = 0 before the lock, so
    // none of them keeps a sideways offset from the room.
    scroll->targetPosition.x = 0;
    cameraPosition.x = 0;
    scroll->lockX = true;
  }
  // Set before the early return below, so creator mode is on even when there is no palette strip
  // to fill.
  isCreatorMode_ = true;
  CharacterBehaviour* onPad = characterSpawner ? characterSpawner->current.Get() : nullptr;
  CharacterPalette* shown = palette_.Get();
  Core::Systems::Palette::BatchPaletteContent* strip = shown ? shown->content.Get() : nullptr;
  if (!strip) return;
  // The loop runs over a copy, so a change to paletteObjects while a character is dropped into the
  // strip cannot invalidate it.
  const std::vector<engine::Ref<PaletteObject>> standing = gameplay.paletteObjects;
  for (const auto& ref : standing) {
    PaletteObject* character = ref.Get();
    // The pad's character stays out of the strip because the callers hand it to the chamber next.
    // With three characters standing and one of them on the pad, two go to the strip.
    if (!character || character == onPad) continue;
    strip->OnCharacterDropped(character);
    strip->UpdatePositions(false);
  }
}

void CharacterCreatorInteractiveSystem::SwitchToScene() {
  Core::Entities::IOScrollingObject* scroll = ScrollingListner();
  if (scroll) {
    // The sideways lock comes off first, since the room rests at x = -0.7 and the camera is sent
    // there at the end.
    scroll->lockX = false;
    scroll->SetMultilevelIndex(0, true);
  }
  if (CharacterCreator* panel = characterCreator.Get()) {
    // The pad takes the character before the panel forgets it; after the reset the panel could no
    // longer name it. An empty chamber passes null to the pad.
    if (characterSpawner) characterSpawner->SetCharacter(panel->character.Get());
    panel->character.Reset();
  }
  isCreatorMode_ = false;
  cameraPosition.x = -0.7f;
  if (scroll) scroll->ChangeCameraPosition({-0.7f, cameraPosition.y, cameraPosition.z});
}

engine::Routine CharacterCreatorInteractiveSystem::StartCreator() {
  engine::Ref<CharacterCreatorInteractiveSystem> self = this;
  SwitchToCreator();
  CharacterCreator* panel = characterCreator.Get();
  if (!panel) co_return;
  if (characterSpawner && characterSpawner->current) panel->SetCharacter(characterSpawner->current.Get(), false, false);
  // Tests the panel and not the call's result: if the pad's character was refused, the chamber is
  // still empty and the palette is tried next.
  if (panel->character) co_return;

  CharacterPalette* shown = palette_.Get();
  if (!shown || !shown->database) co_return;
  // The palette has to be open for its batch to hold characters to draw from. Later exits that
  // still have the hub and palette toggle it once more, which puts it back as it was.
  shown->TogglePalette(false);
  if (!HasCustomCharacters(*shown)) {
    // A first visit: nobody to dress yet, so a fresh character of the creator's kind stands in. It
    // is written only when the player saves it, so a visit that changes nothing leaves no character.
    CharacterBehaviour* fresh = shown->database->MakeCustomCharacter(
        Core::Systems::Palette::CharacterDatabase::NewCustomCharacterGuid(GetWorld().Rand()), &Owner(),
        panel->creatorType, nlohmann::json());
    GetWorld().GetLog().Info("Creator: no custom character yet; a fresh one stands in the chamber");
    if (fresh && panel->SetCharacter(fresh, false, false)) panel->untouchedStandIn = fresh;
    shown->TogglePalette(false);
    co_return;
  }
  CharacterBehaviour* character = nullptr;
  // Bounded: the draw is among the custom characters the palette shows, once it shows one.
  for (double waited = 0; waited <= kStartWaitSeconds; waited += 0.5) {
    if (!self || !palette_) co_return;
    character = DrawShownCustomCharacter(*palette_, GetWorld().Rand());
    if (character) break;
    co_await engine::WaitSeconds(0.5);
  }
  if (!self || !palette_) co_return;
  if (!character) {
    GetWorld().GetLog().Warningf("Creator: no custom character reached the palette within {} s; the chamber stays empty",
                                 kStartWaitSeconds);
    palette_->TogglePalette(false);
    co_return;
  }
  // Taken out of the strip before it goes to the chamber, so the strip no longer lays out a
  // character that stands elsewhere.
  if (auto* strip = palette_->content.Get()) strip->RemoveObjectFromPalette(character);
  SetCharacter(character, false);
  palette_->TogglePalette(false);
}

bool CharacterCreatorInteractiveSystem::HasCustomCharacters(const CharacterPalette& palette) {
  if (!palette.database) return false;
  // Reads the database's tab, not the batch on show, so it can be true while
  // DrawShownCustomCharacter still finds nobody. A tab holding only the silhouette counts as
  // empty.
  for (const std::string& guid : palette.database->GetCustomCharactersTab().characters)
    if (guid != Core::Systems::Palette::CharacterDatabase::SILHOUETTE_GUID) return true;
  return false;
}

CharacterBehaviour* CharacterCreatorInteractiveSystem::DrawShownCustomCharacter(const CharacterPalette& palette,
                                                                               engine::Random& random) {
  std::vector<CharacterBehaviour*> shown;
  for (PaletteObject* object : palette.GetCharacterLoadedInPalette()) {
    auto* character = dynamic_cast<CharacterBehaviour*>(object);
    // Characters without a customized guid are not custom ones, and naked ones would be refused by
    // the creator, so neither may be drawn.
    if (character && !character->customizedGuid.empty() &&
        !dynamic_cast<Core::Entities::Character_2::NakedCharacterBehaviour*>(character))
      shown.push_back(character);
  }
  if (shown.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: with three characters the index must be 0, 1 or
  // 2. The empty list has to be turned away first, as it has no valid index.
  return shown[static_cast<size_t>(random.Range(0, static_cast<int>(shown.size())))];
}

}  // namespace Character::Creator
