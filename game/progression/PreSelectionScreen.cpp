/*
 * Opens the scene named by a menu tile. OnTap builds a configuration from that name, refuses
 * pointer ids above 0, then sends an analytics event and requests the load. The name is matched
 * exactly, so renaming one of the three known scenes in the content drops its configuration.
 */
#include "game/progression/PreSelectionScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Common::Scripts::Base::Core::Other {

void PreSelectionScreen::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, sceneName);
}

SceneConfig PreSelectionScreen::BuildConfiguration() const {
  SceneConfig config = NewSceneConfig();
  // Unlike the creator branch below, this one and the scene selection leave "playMode" unset.
  if (sceneName == "MiniGameSelectionScreen") {
    FW_JSONHelper::SetSceneIDName(*config, sceneName);
    FW_JSONHelper::SetNextSceneType(*config, SceneType::MINI_GAME);
  } else if (sceneName == "TwoLeggedCC") {
    (*config)["playMode"] = true;
    FW_JSONHelper::SetSceneIDName(*config, sceneName);
    FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
  } else if (sceneName == "Level Selection Scene") {
    FW_JSONHelper::SetSceneIDName(*config, sceneName);
    FW_JSONHelper::SetNextSceneType(*config, SceneType::SCENE_SELECTION);
  }
  return config;
}

bool PreSelectionScreen::OnTap(engine::Vec2, int pointerId) {
  SceneConfig config = BuildConfiguration();
  GetWorld().GetLog().Info("pointerid :: " + std::to_string(pointerId));
  // Ids of 0 and below pass. The refusal comes after the log line, so refused taps are logged as
  // well.
  if (pointerId > 0) return false;
  // The event joins the current scene type to the target's name, and the type is read before the
  // load is requested.
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Scene_Opened")
      .Add("SceneSelection", std::string(SceneTypeName(GameManager_2::CurrentSceneType())) + "_" + sceneName)
      .Send();
  GameManager_2::LoadScene(sceneName, config);
  return true;
}

}  // namespace Common::Scripts::Base::Core::Other

ENGINE_REGISTER_TYPE(Common::Scripts::Base::Core::Other::PreSelectionScreen, "PreSelectionScreen");
