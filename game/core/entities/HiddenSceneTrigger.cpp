/*
 * Turns a text message into a scene change. OnMessage splits and checks the text, then Trigger
 * reports the opening to analytics and loads the scene with the settings built by Configuration.
 * Text that fails the checks is logged as a warning and loads nothing.
 */
#include "game/core/entities/HiddenSceneTrigger.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/IslandNames.h"
#include "game/core/scenes/SceneType.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Entities {

using QuilletPlugin::Modules::Analytics::AnalyticsManager;

void HiddenSceneTrigger::Trigger(IslandNames world, const std::string& sceneName, const std::string& sceneId,
                                 const std::string& bundleName) {
  AnalyticsManager::Builder("Scene_Opened").Add("scene_id", FW_JSONHelper::IslandName(world) + "_" + sceneName).Send();
  GameManager_2::LoadScene(sceneName, Configuration(world, sceneId, bundleName));
}

SceneConfig HiddenSceneTrigger::Configuration(IslandNames world, const std::string& sceneId,
                                              const std::string& bundleName) {
  SceneConfig config = NewSceneConfig();
  (*config)["playMode"] = true;
  FW_JSONHelper::SetSceneIDName(*config, sceneId);
  FW_JSONHelper::SetBundleName(*config, bundleName);
  FW_JSONHelper::SetWorldName(*config, world);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
  return config;
}

bool HiddenSceneTrigger::OnMessage(engine::Component& sender, std::string_view name, const engine::MessageArg& arg) {
  // False leaves other messages unclaimed; a malformed one under the right name still returns true
  // below.
  if (name != Message) return false;
  std::vector<std::string> parts;
  std::string_view text = arg.text;
  // Empty pieces are kept and spaces are not trimmed: "a,b,," gives four parts, the last two
  // empty, while empty text gives one empty part.
  for (size_t start = 0;;) {
    size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // The count is tested before parts[0] is looked up, and a false result also keeps the parts[1]
  // test below from running on a short list. A comma inside a name makes five parts and is
  // rejected. Scene id and bundle name may be empty; the scene name may not.
  std::optional<IslandNames> world = parts.size() == 4 ? IslandFromName(parts[0]) : std::nullopt;
  if (!world || parts[1].empty()) {
    sender.GetWorld().GetLog().Warning("TriggerHiddenScene on '" + sender.Owner().Name() +
                                       "' needs \"world,scene name,scene id,bundle name\", got \"" + arg.text + "\"");
    return true;
  }
  Trigger(*world, parts[1], parts[2], parts[3]);
  return true;
}

}  // namespace Core::Entities
