#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/scenes/SceneType.h"
#include "game/core/scenes/IslandNames.h"

// Typed access to the keys of a scene configuration. A setter removes its key and adds it again,
// so the key always ends up last in the object.
class FW_JSONHelper {
 public:
  static constexpr const char* sceneId = "sceneId";
  static constexpr const char* worldName = "worldName";
  static constexpr const char* bundleName = "bundleName";
  static constexpr const char* nextSceneType = "nextSceneType";

  // The world whose member name, or whose number in decimal, is the text under "worldName" (exact
  // case); None when the key is absent or the text names no world.
  static IslandNames GetWorldName(const nlohmann::ordered_json& config);
  static void SetWorldName(nlohmann::ordered_json& config, IslandNames value);
  static std::optional<std::string> GetBundleName(const nlohmann::ordered_json& config);
  static void SetBundleName(nlohmann::ordered_json& config, const std::string& text);
  static std::optional<std::string> GetSceneIDName(const nlohmann::ordered_json& config);
  static void SetSceneIDName(nlohmann::ordered_json& config, const std::string& text);
  // The member whose name is the JSON string under "nextSceneType" (exact text); NONE otherwise.
  static SceneType GetNextSceneType(const nlohmann::ordered_json& config);
  static void SetNextSceneType(nlohmann::ordered_json& config, SceneType value);

  // The member name of a world ("Clinic"), or its number in decimal for a value without a name.
  static std::string IslandName(IslandNames island);
};
