/*
 * Turns a tap on a world tile into a scene load. Init copies the configured world into islandName,
 * which the analytics event and the ordinary configuration then read, so it has to run before a
 * tap. OnTap sends the event, then passes sceneName and the result of BuildConfiguration to the
 * game manager.
 */
#include "game/core/scenes/WorldSelectionItem.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Enitites {

using QuilletPlugin::Modules::Analytics::AnalyticsManager;

ENGINE_REGISTER_TYPE(WorldSelectionItem, "WorldSelectionItem");

void WorldSelectionItem::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, sceneName);
  ENGINE_FIELD(v, _islandName);
  ENGINE_FIELD(v, bundleName);
}

void WorldSelectionItem::Init() {
  // Taken before the name check, so a tile whose Init throws still knows its world.
  islandName = _islandName;
  // The hub catches this, reports it and goes on with the next entity.
  if (sceneName.empty()) throw std::runtime_error("SceneName not Passed");
  iSystem = Owner().GetComponentInParent<Core::Systems::InteractiveSystem>(true);
}

bool WorldSelectionItem::OnTap(engine::Vec2, int pointerId) {
  if (pointerId > 0) return false;
  // The loader needs a scene that exists: a tile without a name refuses the tap.
  if (sceneName.empty()) {
    GetWorld().GetLog().Warning("SceneName not Passed");
    return false;
  }
  AnalyticsManager::Builder("World_Open").Add("world_id", FW_JSONHelper::IslandName(islandName)).Send();
  GameManager_2::LoadScene(sceneName, BuildConfiguration());
  return true;
}

SceneConfig WorldSelectionItem::BuildConfiguration() const {
  SceneConfig config = NewSceneConfig();
  // The switch reads the content field _islandName, so the choice of branch does not depend on
  // Init having run.
  switch (_islandName) {
    case IslandNames::SceneCreator:
      // The scene creator gets an empty JSON object, not a null configuration.
      break;
    case IslandNames::CharacterCreator:
      (*config)["CharacterCreator"] = true;
      FW_JSONHelper::SetSceneIDName(*config, "CharacterCreator");
      FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
      break;
    default:
      // Any other world, None included, leads to a selection menu, which is told the world and the
      // bundle to use.
      FW_JSONHelper::SetNextSceneType(*config, SceneType::SCENE_SELECTION);
      FW_JSONHelper::SetWorldName(*config, islandName);
      FW_JSONHelper::SetBundleName(*config, bundleName);
      break;
  }
  return config;
}

}  // namespace Core::Enitites
