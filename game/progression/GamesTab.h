#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
}  // namespace engine

// One mini-game of the games panel, set in the content.
struct GamesTab {
  // Content fields (keys as named):
  std::string gameName;                     // shown on the tile
  std::string sceneName;                    // the game's scene
  engine::Ref<engine::Sprite> displaySprite;  // the tile's picture; none

  // Run-time state:
  engine::Ref<engine::SceneObject> Self;     // the tile, once made
  engine::Ref<engine::Image> imageComponent;  // the tile's picture holder

  void VisitFields(engine::FieldVisitor& v);
  // Keeps the tile and its image.
  void SetSelf(engine::SceneObject* tile);
};
