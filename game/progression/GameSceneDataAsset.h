#pragma once

#include <string>
#include <vector>

#include "game/core/scenes/GameSceneData.h"
#include "game/core/scenes/IslandNames.h"
#include "game/core/storage/DataAssetWithPreBuild.h"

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
