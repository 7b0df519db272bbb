/*
 * Reads and writes single fields of a scene's JSON config: world, bundle, scene id and next scene
 * type. The getters go through forgiving lookups that turn missing or unusable values into "none"
 * results, and the setters all go through Replace.
 */
#include "game/core/scenes/FW_JSONHelper.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace {

// A missing key, a null value or a config that is no object gives nothing. A value that is not a
// string comes back as its JSON text, so the number 3 reads as "3".
std::optional<std::string> TextAt(const nlohmann::ordered_json& config, const char* key) {
  if (!config.is_object()) return std::nullopt;
  auto it = config.find(key);
  if (it == config.end() || it->is_null()) return std::nullopt;
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// A config that is no object is replaced by an empty one. Erasing first moves the key to the end:
// setting a in a, b, c gives b, c, a.
void Replace(nlohmann::ordered_json& config, const char* key, nlohmann::ordered_json value) {
  if (!config.is_object()) config = nlohmann::ordered_json::object();
  config.erase(key);
  config[key] = std::move(value);
}

// NONE is left out, since GetNextSceneType falls back to it anyway.
constexpr SceneType kSceneTypesInOrder[] = {SceneType::GAME_SCENE, SceneType::SCENE_SELECTION,
                                            SceneType::MINI_GAME, SceneType::PRE_SCENE_SELECTION};

}  // namespace

std::string_view SceneTypeName(SceneType type) {
  switch (type) {
    case SceneType::GAME_SCENE: return "GAME_SCENE";
    case SceneType::SCENE_SELECTION: return "SCENE_SELECTION";
    case SceneType::MINI_GAME: return "MINI_GAME";
    case SceneType::PRE_SCENE_SELECTION: return "PRE_SCENE_SELECTION";
    case SceneType::NONE: break;
  }
  return "NONE";
}

std::string FW_JSONHelper::IslandName(IslandNames island) {
  // A value without a name is written as its number, which GetWorldName reads back as None.
  if (auto name = IslandNameOf(island)) return std::string(*name);
  return std::to_string(static_cast<int>(island));
}

IslandNames FW_JSONHelper::GetWorldName(const nlohmann::ordered_json& config) {
  std::optional<std::string> text = TextAt(config, worldName);
  if (!text) return IslandNames::None;
  if (auto island = IslandFromName(*text)) return *island;
  int number = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // The whole text must be the number: "3" passes this check, while "3x", " 3" and "3.0" give
  // None.
  if (error != std::errc() || end != text->data() + text->size() || text->empty()) return IslandNames::None;
  // Only a number that is a member's value names a world.
  if (!IslandNameOf(static_cast<IslandNames>(number))) return IslandNames::None;
  return static_cast<IslandNames>(number);
}

void FW_JSONHelper::SetWorldName(nlohmann::ordered_json& config, IslandNames value) {
  Replace(config, worldName, IslandName(value));
}

std::optional<std::string> FW_JSONHelper::GetBundleName(const nlohmann::ordered_json& config) {
  return TextAt(config, bundleName);
}

void FW_JSONHelper::SetBundleName(nlohmann::ordered_json& config, const std::string& text) {
  Replace(config, bundleName, text);
}

std::optional<std::string> FW_JSONHelper::GetSceneIDName(const nlohmann::ordered_json& config) {
  return TextAt(config, sceneId);
}

void FW_JSONHelper::SetSceneIDName(nlohmann::ordered_json& config, const std::string& text) {
  Replace(config, sceneId, text);
}

SceneType FW_JSONHelper::GetNextSceneType(const nlohmann::ordered_json& config) {
  if (!config.is_object()) return SceneType::NONE;
  auto it = config.find(nextSceneType);
  // Unlike the world name, a number is not accepted here.
  if (it == config.end() || !it->is_string()) return SceneType::NONE;
  for (SceneType type : kSceneTypesInOrder)
    if (it->get<std::string>() == SceneTypeName(type)) return type;
  return SceneType::NONE;
}

void FW_JSONHelper::SetNextSceneType(nlohmann::ordered_json& config, SceneType value) {
  Replace(config, nextSceneType, std::string(SceneTypeName(value)));
}
