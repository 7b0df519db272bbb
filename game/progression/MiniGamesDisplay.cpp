/*
 * Builds the mini-game panel and starts the chosen game. Init clones the template once for each
 * entry of gamesList, places the clone with TilePosition, fills in its picture and label, and ties
 * its button to StartMiniGame. That call marks a configuration as a mini-game, sends two analytics
 * events and requests the scene. Showing or hiding the panel is passed on to the HUD, when there
 * is one.
 */
#include "game/progression/MiniGamesDisplay.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/progression/HUD.h"
#include "game/services/analytics/AnalyticsManager.h"

void MiniGamesDisplay::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, tileTemplate);
  ENGINE_FIELD(v, gamesList);
  ENGINE_FIELD(v, columns);
  ENGINE_FIELD(v, spacing);
}

engine::Vec2 MiniGamesDisplay::TilePosition(size_t index, size_t count, engine::Vec2 tileSize) const {
  // Init corrects columns too, but this method is public and may run before it; the floor of 1
  // prevents a division by zero.
  const size_t perRow = static_cast<size_t>(std::max(1, columns));
  // Rounds up so that a partly filled row counts: 7 tiles in rows of 3 give (7 + 2) / 3 = 3 rows.
  const size_t rows = (count + perRow - 1) / perRow;
  const size_t row = index / perRow;
  // The last row may be short and is centred by its own length. Tile 6 of 7 with 3 per row is in
  // row 2, where min(3, 7 - 6) = 1 tile gives column 0; a full row gives -1, 0 and 1.
  const size_t inRow = std::min(perRow, count - row * perRow);
  const float column = static_cast<float>(index % perRow) - (static_cast<float>(inRow) - 1) / 2;
  // The first row gets the largest y: three rows give 1, 0 and -1.
  const float line = (static_cast<float>(rows) - 1) / 2 - static_cast<float>(row);
  return {column * (tileSize.x + spacing.x), line * (tileSize.y + spacing.y)};
}

void MiniGamesDisplay::Init() {
  if (initialised_) return;
  // Set before the template check, so a panel without a template also counts as done and a later
  // call makes no tiles.
  initialised_ = true;
  panelCanvasGroup = Owner().GetComponent<engine::CanvasGroup>();
  if (!panelCanvasGroup) panelCanvasGroup = Owner().AddComponent<engine::CanvasGroup>();
  if (!tileTemplate) return;
  if (columns < 1) {
    GetWorld().GetLog().Warningf("MiniGamesDisplay: columns {} is below 1; one tile per row", columns);
    columns = 1;
  }
  engine::SceneObject* parent = content ? content.Get() : &Owner();
  const float depth = parent->transform().Position().z;
  for (size_t i = 0; i < gamesList.size(); ++i) {
    engine::SceneObject* tile = GetWorld().Instantiate(*tileTemplate, parent);
    if (!tile) continue;
    tile->SetActive(true);
    // Every tile starts at the parent's centre; the grid keeps them from covering one another.
    if (auto* rect = tile->GetComponent<engine::RectTransform>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->anchoredPosition = TilePosition(i, gamesList.size(), rect->Size());
    } else {
      // Without a rect the tile counts as 1 by 1, so the default spacing puts neighbours 21 units
      // apart.
      const engine::Vec2 at = TilePosition(i, gamesList.size(), {1, 1});
      tile->transform().SetPosition({at.x, at.y, depth});
    }
    tile->SetName("Tile_" + gamesList[i].sceneName);
    GamesTab& tab = gamesList[i];
    tab.SetSelf(tile);
    if (tab.imageComponent && tab.displaySprite) tab.imageComponent->sprite = tab.displaySprite;
    if (auto* label = tile->GetComponentInChildren<engine::Text>(true)) label->text = tab.gameName;
    if (auto* button = tile->GetComponentInChildren<engine::Button>(true)) {
      // The handler keeps a Ref and an index, not a pointer to the tab, and checks both at the
      // click because the panel may be gone or the list shorter by then.
      engine::Ref<MiniGamesDisplay> self(this);
      button->onClick.Add([self, i] {
        if (self && i < self->gamesList.size()) self->StartMiniGame(self->gamesList[i]);
      });
    }
  }
}

void MiniGamesDisplay::TogglePanel(bool on) {
  if (HUD* hud = HUD::Instance()) hud->ToggleMiniGamesPanel(on);
}

void MiniGamesDisplay::StartMiniGame(const GamesTab& tab) {
  // The game gets its own copy: the current configuration is the one the history holds, and going
  // back must reopen that scene as it was, not as a mini-game.
  SceneBuilder* loader = SceneBuilder::Instance();
  SceneConfig config = loader && loader->currentConfigData
                           ? std::make_shared<nlohmann::ordered_json>(*loader->currentConfigData)
                           : NewSceneConfig();
  FW_JSONHelper::SetNextSceneType(*config, SceneType::MINI_GAME);
  GameManager_2* shell = GameManager_2::Existing();
  // Checked before the events are sent, so choosing the game already on top of the history reports
  // nothing.
  if (shell && shell->HistoryCount() > 0 && shell->historyS().Peek().first == tab.sceneName) return;
  using QuilletPlugin::Modules::Analytics::AnalyticsManager;
  AnalyticsManager::Builder("SCENE_OPENED").Add("scene_id", "MiniGame" + tab.sceneName).Send();
  AnalyticsManager::Builder("MiniGame").Add("MinigameSelected", tab.sceneName).Send();
  GameManager_2::LoadScene(tab.sceneName, config);
}

ENGINE_REGISTER_TYPE(MiniGamesDisplay, "MiniGamesDisplay");
