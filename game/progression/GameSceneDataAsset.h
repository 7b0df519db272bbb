#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/storage/DataAssetWithPreBuild.h"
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

// The game's scene catalogue: the home and pre-selection scene names and the locations with their
// scene lists, in catalogue order.
class GameSceneDataAsset : public DataAssetWithPreBuild {
 public:
  // Content fields (keys as named):
  std::string homeSceneName = "HomeScreen01";  // the home screen; default "HomeScreen01"
  std::string preselectionSceneName = "PreSelectionScreen";  // the pre-selection scene; default as set
  IslandNames lastVisitIsland = IslandNames::None;  // the world visited last; default -1 None
  std::vector<SceneNamesWithIsland> scenesData;  // the locations with their scenes, in catalogue order

  void VisitFields(engine::FieldVisitor& v) override;
};
