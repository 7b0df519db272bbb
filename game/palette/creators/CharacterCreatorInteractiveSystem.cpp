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
  SetInputSystem(std::make_unique<CharacterCreatorInputSystem>(*this));
}

void CharacterCreatorInteractiveSystem::RegisterTouchCollider(engine::Collider2D* collider,
                                                              Core::Entities::IObject* object) {
  if (collider) collider->transform().SetLocalScale({1, 1, 1});
  InteractiveSystem::RegisterTouchCollider(collider, object);
}

engine::Routine CharacterCreatorInteractiveSystem::OnSceneLoaded(nlohmann::json configuration) {
  engine::Ref<CharacterCreatorInteractiveSystem> self = this;
  SetConfiguration(configuration);
  SetSystemHandler(&gameplay);
  gameplay.iSystem = this;
  creator.iSystem = this;
  if (CharacterCreator* panel = characterCreator.Get()) panel->Init(this);
  isCreatorMode_ = false;
  co_await FetchAll();
  if (!self) co_return;
  co_await StartIObjects();
  if (!self) co_return;
  co_await LoadAll(_configData());
  if (!self) co_return;

  AssetLoader* loader = AssetLoader::Instance();
  auto* templ = loader ? loader->LoadAssetByPath<CharacterPalette>(PalettePath) : nullptr;
  if (templ) {
    engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &Owner());
    palette_ = copy->GetComponent<CharacterPalette>();
    if (::SceneBuilder* builder = ::SceneBuilder::Instance())
      builder->characterPalette = palette_;
    co_await palette_->OnSceneLoaded(this, _configData());
    if (!self) co_return;
  } else {
    GetWorld().GetLog().Warning(std::string("No character palette at ") + PalettePath);
  }
  StartRoutine(StartCreator());
}

engine::Routine CharacterCreatorInteractiveSystem::OnSceneUnload() {
  gameplay.paletteObjects.clear();
  co_return;
}

bool CharacterCreatorInteractiveSystem::SetCharacter(CharacterBehaviour* character, bool save) {
  CharacterCreator* panel = characterCreator.Get();
  return panel && panel->SetCharacter(character, true, save);
}

void CharacterCreatorInteractiveSystem::SwitchToCreator() {
  if (Core::Entities::IOScrollingObject* scroll = ScrollingListner()) {
    scroll->SetMultilevelIndex(1, true);
    // The locked camera stays where the scrolling object puts it: straight over the chamber.
    scroll->camPosition.x = 0;
    scroll->targetPosition.x = 0;
    cameraPosition.x = 0;
    scroll->lockX = true;
  }
  isCreatorMode_ = true;
  CharacterBehaviour* onPad = characterSpawner ? characterSpawner->current.Get() : nullptr;
  CharacterPalette* shown = palette_.Get();
  Core::Systems::Palette::BatchPaletteContent* strip = shown ? shown->content.Get() : nullptr;
  if (!strip) return;
  const std::vector<engine::Ref<PaletteObject>> standing = gameplay.paletteObjects;
  for (const auto& ref : standing) {
    PaletteObject* character = ref.Get();
    if (!character || character == onPad) continue;
    strip->OnCharacterDropped(character);
    strip->UpdatePositions(false);
  }
}

void CharacterCreatorInteractiveSystem::SwitchToScene() {
  Core::Entities::IOScrollingObject* scroll = ScrollingListner();
  if (scroll) {
    scroll->lockX = false;
    scroll->SetMultilevelIndex(0, true);
  }
  if (CharacterCreator* panel = characterCreator.Get()) {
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
  if (panel->character) co_return;

  CharacterPalette* shown = palette_.Get();
  if (!shown || !shown->database) co_return;
  shown->TogglePalette(false);
  std::vector<std::string> custom = shown->database->GetCustomCharactersTab().characters;
  // The empty slot's silhouette stands for no character.
  std::erase(custom, std::string(Core::Systems::Palette::CharacterDatabase::SILHOUETTE_GUID));
  if (custom.empty()) {
    // A first visit: nobody to dress yet, so a fresh character of the creator's kind stands in.
    const std::string guid = std::string(Core::Systems::Palette::CharacterDatabase::CUSTOM_CHARACTERS_FOLDER) + "/" +
                             engine::NewGuid(GetWorld().Rand());
    CharacterBehaviour* fresh =
        shown->database->GetEmptyCustomCharacter(guid, &Owner(), panel->creatorType, nlohmann::json());
    GetWorld().GetLog().Info("Creator: no custom character yet; a fresh one stands in the chamber");
    if (fresh) panel->SetCharacter(fresh, false, false);
    shown->TogglePalette(false);
    co_return;
  }
  const std::string chosen = custom[static_cast<size_t>(GetWorld().Rand().Range(0, static_cast<int>(custom.size())))];
  CharacterBehaviour* character = nullptr;
  // Bounded: a character that never reaches the palette leaves the chamber empty.
  for (double waited = 0; waited <= kStartWaitSeconds; waited += 0.5) {
    if (!self || !palette_ || !palette_->database) co_return;
    character = dynamic_cast<CharacterBehaviour*>(palette_->database->FetchCharacterFromCache(chosen));
    if (character) break;
    co_await engine::WaitSeconds(0.5);
  }
  if (!self || !palette_) co_return;
  if (!character) {
    GetWorld().GetLog().Warningf("Creator: {} did not reach the palette within {} s; the chamber stays empty", chosen,
                                 kStartWaitSeconds);
    co_return;
  }
  if (auto* strip = palette_->content.Get()) strip->RemoveObjectFromPalette(character);
  SetCharacter(character, false);
  palette_->TogglePalette(false);
}

}  // namespace Character::Creator
