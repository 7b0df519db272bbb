/*
 * Turns a tap on a selection item into a scene load. An item whose scene is not in the build
 * deactivates itself on creation. Otherwise, a tap reports an analytics event, builds a fresh
 * configuration from the item's fields and hands it to the shell. sceneName picks the scene to
 * load, while sceneID travels in the configuration, where SceneBuilder uses it for the floor
 * lookup.
 */
#include "game/core/scenes/SceneSelectionItem.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Enitites {

using QuilletPlugin::Modules::Analytics::AnalyticsManager;

ENGINE_REGISTER_TYPE(SceneSelectionItem, "SceneSelectionItem");

void SceneSelectionItem::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, sceneName);
  ENGINE_FIELD(v, sceneID);
  ENGINE_FIELD(v, bundleName);
  ENGINE_FIELD(v, _islandName);
}

void SceneSelectionItem::OnCreate() {
  IObject::OnCreate();
  if (!GetWorld().IsSceneInBuild(sceneName)) {
    GetWorld().GetLog().Info(sceneName + " Not Added");
    Owner().SetActive(false);
  }
}

bool SceneSelectionItem::OnTap(engine::Vec2, int pointerId) {
  GetWorld().GetLog().Info("pointerid :: " + std::to_string(pointerId));
  // Only ids of zero or below go on, so a second finger with id 1 cannot start a load.
  if (pointerId > 0) return false;
  AnalyticsManager::Builder("Scene_Opened")
      .Add("scene_id", FW_JSONHelper::IslandName(_islandName) + "_" + sceneID)
      .Add("SceneSelection", std::string(SceneTypeName(GameManager_2::CurrentSceneType())) + "_" + sceneID)
      .Send();
  GameManager_2::LoadScene(sceneName, BuildConfiguration());
  return true;
}

SceneConfig SceneSelectionItem::BuildConfiguration() const {
  SceneConfig config = NewSceneConfig();
  (*config)["playMode"] = true;
  FW_JSONHelper::SetSceneIDName(*config, sceneID);
  FW_JSONHelper::SetBundleName(*config, bundleName);
  FW_JSONHelper::SetWorldName(*config, _islandName);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
  // The key is added for this island alone; other configurations lack it rather than hold false.
  if (_islandName == IslandNames::CharacterCreator) (*config)["CharacterCreator"] = true;
  return config;
}

}  // namespace Core::Enitites
