#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/GamesTab.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

// The games panel: one tile per mini-game of the content; a tile opens its game's scene.
class MiniGamesDisplay : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> content;       // the tiles' parent; none: the panel itself
  engine::Ref<engine::SceneObject> tileTemplate;  // one tile (image, label, button); none: no tiles
  std::vector<GamesTab> gamesList;                // the games in display order

  // Run-time state:
  engine::Ref<engine::CanvasGroup> panelCanvasGroup;

  void VisitFields(engine::FieldVisitor& v) override;

  // Makes the tiles once.
  void Init();
  void TogglePanel(bool on);
  // Opens the tab's scene as a mini-game with a copy of the current configuration; nothing when it
  // is already the scene on top of the history.
  void StartMiniGame(const GamesTab& tab);

 private:
  bool initialised_ = false;
};
