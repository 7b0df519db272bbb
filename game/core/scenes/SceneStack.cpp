/*
 * Keeps the scene history as two parallel vectors whose back is the top entry, so each change must
 * touch both.
 */
#include "game/core/scenes/SceneStack.h"

#include <nlohmann/json.hpp>

SceneConfig NewSceneConfig() { return std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::object()); }

void SceneStack::Push(std::string sceneName, SceneConfig config) {
  sceneNames.push_back(std::move(sceneName));
  configs.push_back(std::move(config));
}

std::pair<std::string, SceneConfig> SceneStack::Pop() {
  if (sceneNames.empty()) return {};
  std::pair<std::string, SceneConfig> top{std::move(sceneNames.back()), std::move(configs.back())};
  sceneNames.pop_back();
  configs.pop_back();
  return top;
}

std::pair<std::string, SceneConfig> SceneStack::Peek() const {
  if (sceneNames.empty()) return {};
  // The configuration is a shared pointer, so editing it through the returned pair also changes
  // the stored entry.
  return {sceneNames.back(), configs.back()};
}
