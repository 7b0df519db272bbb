#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/progression/GamesTab.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

// The games panel: one tile per mini-game of the content, laid out in centred rows over the tiles'
// parent; a tile opens its game's scene.
class MiniGamesDisplay : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> content;       // the tiles' parent; none: the panel itself
  engine::Ref<engine::SceneObject> tileTemplate;  // one tile (image, label, button); none: no tiles
  std::vector<GamesTab> gamesList;                // the games in display order
  int columns = 3;                                // tiles per row, 1 or more; default 3
  engine::Vec2 spacing{20, 20};                   // gap between neighbouring tiles, UI units; default (20, 20)

  // Run-time state:
  engine::Ref<engine::CanvasGroup> panelCanvasGroup;

  void VisitFields(engine::FieldVisitor& v) override;

  // Makes the tiles once, row by row in list order, the rows centred on the tiles' parent.
  void Init();
  // Where the tile at `index` of `count` tiles of this size sits, relative to the parent's centre.
  engine::Vec2 TilePosition(size_t index, size_t count, engine::Vec2 tileSize) const;
  void TogglePanel(bool on);
  // Opens the tab's scene as a mini-game with a copy of the current configuration; nothing when it
  // is already the scene on top of the history.
  void StartMiniGame(const GamesTab& tab);

 private:
  bool initialised_ = false;
};
