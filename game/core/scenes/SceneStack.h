#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/scenes/SceneConfig.h"

// The scene history: scene names and their configurations, moving together; the pair at one depth
// is one entry. Pop and Peek need a non-empty history (an empty one gives ("", none), logged by the
// caller's absence of a scene).
class SceneStack {
 public:
  int Count() const { return static_cast<int>(sceneNames.size()); }
  void Push(std::string sceneName, SceneConfig config);
  std::pair<std::string, SceneConfig> Pop();
  std::pair<std::string, SceneConfig> Peek() const;

  // Bottom first.
  const std::vector<std::string>& SceneNames() const { return sceneNames; }

 private:
  std::vector<std::string> sceneNames;
  std::vector<SceneConfig> configs;
};
