/*
 * Stands in for a palette character by showing a silhouette on its own sprite renderer and
 * fetching the real character from the database on request. The guid field decides the path:
 * "EMPTY" has no character to fetch and turns a tap into a scene change, while other values go to
 * the database. The loaded character is remembered in originalObject, separate from the
 * placeholder's own life.
 */
#include "game/palette/PalettePlaceHolder.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/SceneConfig.h"
#include "game/core/scenes/SceneType.h"
#include "game/palette/CharacterDatabase.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(PalettePlaceHolder, "PalettePlaceHolder");

void PalettePlaceHolder::VisitFields(engine::FieldVisitor& v) {
  PaletteObject::VisitFields(v);
  ENGINE_FIELD(v, silhouette);
  ENGINE_FIELD(v, twoLeggedSilhouette);
  ENGINE_FIELD(v, fourLeggedSilhouette);
  ENGINE_FIELD(v, guid);
}

void PalettePlaceHolder::ShowSprite(engine::Sprite* sprite) {
  if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}

// Every category but TWOLEGGED, the default ADULT included, gets the four-legged silhouette.
void PalettePlaceHolder::ShowKindSilhouette() {
  ShowSprite(characterCategory == CharacterType::TWOLEGGED ? twoLeggedSilhouette.Get() : fourLeggedSilhouette.Get());
}

// An unresolved GUID stores none in originalObject, whereas the "EMPTY" path returns before
// touching it.
PaletteObject* PalettePlaceHolder::LoadOriginalObject(CharacterDatabase& database) {
  if (guid == EMPTY) {
    ShowSprite(silhouette.Get());
    return nullptr;
  }
  originalObject = database.GetCharacterByGuid(guid);
  return originalObject.Get();
}

// Replaces the base version, so neither the save nor the hub unlinking happens here. The renderer
// is switched off because the object itself lives on for 3 seconds.
void PalettePlaceHolder::UnloadObject() {
  if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
  GetWorld().Destroy(&Owner(), 3.0);
}

Core::Entities::IObject* PalettePlaceHolder::OnPointerDown(engine::Vec2, int) { return nullptr; }

bool PalettePlaceHolder::OnTap(engine::Vec2, int) {
  if (guid != EMPTY) return false;
  // The creator scene's name appears twice, as the value of "sceneId" and as a key of its own set
  // to true; both come from the same constant that LoadScene receives.
  auto configuration = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json{
      {"playMode", true},
      {"sceneId", CharacterDatabase::CREATOR_SCENE},
      {"bundleName", "Bundle_1"},
      {"worldName", FW_JSONHelper::IslandName(IslandNames::TwoLeggedCCPack_1)},
      {"nextSceneType", std::string(SceneTypeName(SceneType::GAME_SCENE))},
      {CharacterDatabase::CREATOR_SCENE, true}});
  GameManager_2::LoadScene(CharacterDatabase::CREATOR_SCENE, configuration);
  return true;
}

}  // namespace Core::Systems::Palette
