#pragma once

#include <string>

#include "game/core/scenes/IOTapOnlyTile.h"
#include "game/core/scenes/SceneConfig.h"
#include "game/core/scenes/IslandNames.h"

namespace Core::Enitites {

// A scene tile of a scene-selection menu: a tap opens its scene in play mode. It never takes a
// pointer, so presses go on to what lies below; a tile whose scene is not in the build hides itself.
class SceneSelectionItem : public IOTapOnlyTile {
 public:
  // Content fields (keys as named):
  std::string sceneName;  // the scene loaded; not in the build: the tile hides itself
  std::string sceneID;  // "sceneId" of the configuration: names the scene's save file
  std::string bundleName = "Bundle_1";  // "bundleName" of the configuration
  IslandNames _islandName = IslandNames::None;  // the world, as its IslandNames number ("worldName")

  void VisitFields(engine::FieldVisitor& v) override;

  void OnCreate() override;
  // Refuses a second finger; otherwise sends "Scene_Opened" and opens the scene.
  bool OnTap(engine::Vec2 point, int pointerId) override;

  IslandNames islandName() const { return _islandName; }
  // The play configuration of the scene: "playMode", "sceneId", "bundleName", "worldName",
  // "nextSceneType" in this order, and "CharacterCreator" for the creator world.
  SceneConfig BuildConfiguration() const;
};

}  // namespace Core::Enitites
