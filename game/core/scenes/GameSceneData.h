#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/scenes/IslandNames.h"

// One scene of a location's floor list.
struct SceneNameEntry {
  std::string sceneName;

  void VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, sceneName); }
};

// A location of a world: its scenes in floor order, bottom first.
struct SceneNamesWithIsland {
  IslandNames islandName = IslandNames::None;
  std::vector<SceneNameEntry> sceneName;

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, islandName);
    ENGINE_FIELD(v, sceneName);
  }
};

// The current scene record of the shell.
struct GameSceneData {
  std::string sceneID;
  std::string sceneName;
  IslandNames islandName = IslandNames::None;
};
