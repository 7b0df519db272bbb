#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Routine.h"

class WorldAssetManager;

// Base of the game's data assets. The export step's hook does nothing while the game runs.
class DataAssetWithPreBuild : public engine::DataAsset {
 public:
  virtual engine::Routine PreBuildForExport(WorldAssetManager* catalogue);
};
