/*
 * Opens a game scene from a tap along one of two roads, chosen by whether an animator is set.
 * Without one, OnTap sends an analytics event, builds the configuration, replaces the history and
 * requests the load within the same call. With one, it plays the tap animation and leaves the
 * configuration, history and load to a routine that runs after the delay and sends no event.
 */
#include "game/progression/LoadSceneOnTap.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/analytics/AnalyticsManager.h"

void LoadSceneOnTap::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, sceneId);
  ENGINE_FIELD(v, sceneName);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, levelSelectScene);
  ENGINE_FIELD(v, islandName);
  ENGINE_FIELD(v, isPreviousScene);
}

void LoadSceneOnTap::Init() {
  loadPending = false;
  if (animator) animator->Play("anim0");
}

bool LoadSceneOnTap::OnTap(engine::Vec2, int) {
  if (animator) {
    animator->Play("anim1");
    // More taps during the two-second wait replay "anim1" but start no second routine, so one wait
    // requests one load.
    if (!loadPending) {
      loadPending = true;
      StartRoutine(AnimatedLoad());
    }
    return true;
  }
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Scene_Opened")
      .Add("scene_id", FW_JSONHelper::IslandName(islandName) + "_" + sceneName)
      .Send();
  SceneConfig config = ImmediateConfiguration();
  ReplaceHistory();
  GameManager_2::LoadScene(sceneName, config);
  return true;
}

SceneConfig LoadSceneOnTap::ImmediateConfiguration() const {
  SceneConfig config = NewSceneConfig();
  (*config)["playMode"] = true;
  // The scene's own name serves as its id on this road.
  FW_JSONHelper::SetSceneIDName(*config, sceneName);
  FW_JSONHelper::SetWorldName(*config, islandName);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
  if (islandName == IslandNames::CharacterCreator) (*config)["CharacterCreator"] = true;
  return config;
}

SceneConfig LoadSceneOnTap::AnimatedConfiguration() const {
  SceneConfig config = NewSceneConfig();
  (*config)["playMode"] = true;
  FW_JSONHelper::SetSceneIDName(*config, sceneId);
  FW_JSONHelper::SetWorldName(*config, islandName);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
  return config;
}

void LoadSceneOnTap::ReplaceHistory() {
  if (!isPreviousScene) return;
  // Without a shell there is no history to replace, and the caller still goes on to load.
  if (GameManager_2* shell = GameManager_2::Existing()) shell->ChangeStack(levelSelectScene);
}

engine::Routine LoadSceneOnTap::AnimatedLoad() {
  co_await engine::WaitSeconds(ANIMATED_DELAY_SECONDS);
  SceneConfig config = AnimatedConfiguration();
  ReplaceHistory();
  GameManager_2::LoadScene(sceneName, config);
  // Cleared only after the request, which lets a later tap start a new wait.
  loadPending = false;
}

ENGINE_REGISTER_TYPE(LoadSceneOnTap, "LoadSceneOnTap");
