#pragma once

#include <string>

#include "game/core/scenes/IOTapOnlyTile.h"
#include "game/core/scenes/SceneConfig.h"
#include "game/core/scenes/IslandNames.h"

namespace Core::Enitites {

// A world tile of the world-selection menu: a tap opens that world's scene-selection menu, or the
// character creator or the scene creator for those two worlds. It never takes a pointer.
class WorldSelectionItem : public IOTapOnlyTile {
 public:
  // Content fields (keys as named):
  std::string sceneName;  // the scene a tap loads; "" refuses the tap (logged)
  IslandNames _islandName = IslandNames::None;  // the world, as its IslandNames number
  std::string bundleName = "Bundle_1";  // "bundleName" of the configuration, for ordinary worlds

  // Run-time state:
  IslandNames islandName = IslandNames::None;  // _islandName, taken on Init

  void VisitFields(engine::FieldVisitor& v) override;

  // Takes the world and its hub; a tile without a scene name fails with "SceneName not Passed".
  void Init() override;
  // Refuses a second finger; otherwise sends "World_Open" and opens the tile's scene.
  bool OnTap(engine::Vec2 point, int pointerId) override;

  // Empty for the scene creator; the creator's game scene for the character creator; else the
  // world's scene-selection menu.
  SceneConfig BuildConfiguration() const;
};

}  // namespace Core::Enitites
