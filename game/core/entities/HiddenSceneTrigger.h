#pragma once

#include <string>
#include <string_view>

#include "game/core/scenes/SceneConfig.h"

enum class IslandNames;

namespace engine {
class Component;
struct MessageArg;
}

namespace Core::Entities {

// Opens a hidden scene from an object in play mode; content binds it through the message
// "TriggerHiddenScene" with the text "world,scene name,scene id,bundle name".
class HiddenSceneTrigger {
 public:
  static constexpr std::string_view Message = "TriggerHiddenScene";

  // Sends "Scene_Opened" and opens the scene in play mode.
  static void Trigger(IslandNames world, const std::string& sceneName, const std::string& sceneId,
                      const std::string& bundleName);
  // "playMode", "sceneId", "bundleName", "worldName", "nextSceneType" in this order.
  static SceneConfig Configuration(IslandNames world, const std::string& sceneId, const std::string& bundleName);
  // True when the message is the trigger; bad text is logged against the sender and skipped.
  static bool OnMessage(engine::Component& sender, std::string_view name, const engine::MessageArg& arg);
};

}  // namespace Core::Entities
