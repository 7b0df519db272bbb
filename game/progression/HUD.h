#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "game/core/scenes/SceneConfig.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine
class DailyQuests;
class MiniGamesDisplay;
class SceneDelegate;

// The heads-up display kept across scenes: coins and level, the coins and home buttons, the daily
// quest and games panels, and the coins that fly to the counter on a gain and from it on a spend.
// The scene loader tells it when a scene is left and when one has loaded.
class HUD : public engine::Component {
 public:
  // Coins made per animation, and the time between two of them in seconds.
  static constexpr int CoinsPerAnimation = 5;
  static constexpr double CoinInterval = 0.2;
  // Fade speed of the games panel, in alpha per second.
  static constexpr float GamesPanelSpeed = 3;

  // Content fields (keys as named):
  engine::Ref<engine::Button> homeButton;                // goes back, or closes the open tabs; none
  engine::Ref<MiniGamesDisplay> miniGamesPanel;          // the games panel; none
  engine::Ref<DailyQuests> dailyQeustPanel;              // the daily quest panel; none
  engine::Ref<engine::Text> levelText;                   // shows the level number; none
  float lowerLimit = 0;                                  // the level star's local y at a level's end, canvas units
  float upperLimit = 0;                                  // its local y at a level's start, canvas units
  engine::Ref<engine::SceneObject> goldenStar;           // travels along the level bar; none
  engine::Ref<engine::Text> coinsText;                   // the coin count in game scenes; none
  engine::Ref<engine::Text> minigameCoinTxt;             // the coin count in mini-games; none
  engine::Ref<engine::Text> coinsForCCText;              // the coin count in creator scenes; none
  engine::Ref<engine::Animator> buyCoinsAnimator;        // "enable" / "disable"; none
  engine::Ref<engine::SceneObject> coinTemplate;         // one flying coin (a UI rectangle); none: no coins fly
  std::vector<engine::Ref<engine::RectTransform>> coinGainAnimationTargets;  // entry 1: game scenes, 2: creator scenes

  // Run-time state:
  bool tabsClosed = true;  // the tabs count as closed; the home button then goes back
  engine::Ref<engine::SceneObject> gameSceneHUD;
  engine::Ref<engine::SceneObject> minigameHUD;
  engine::Ref<engine::SceneObject> coinsButton;
  engine::Ref<engine::SceneObject> coinsButtonForCC;
  int currentState = 0;     // 0 before a scene load, 2 ordinary coins button shown, 3 creator one
  float levelFillRange = 0;  // upperLimit - lowerLimit
  engine::Vec2 targetPos;    // where every flying coin heads, in canvas units

  // The live display, or none.
  static HUD* Instance();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Takes children 0 to 3 as the game-scene panel, mini-game panel, coins button and creator coins
  // button, hides the mini-game panel, sets up both panels, binds the home button and refreshes.
  // Runs once.
  void Init();
  // Closes the tab panels before a scene is left.
  void OnSceneUnload();
  // Switches the HUD's parts for the kind of scene the configuration opened.
  void OnSceneLoaded(SceneDelegate& sceneLink, SceneConfig configData);
  // "Quests" toggles the quest panel, "Games" the games panel (closing the quests), "Closed" closes
  // both; nothing while the HUD is inactive.
  void ToggleTabPanels(const std::string& command);
  void ToggleDailyQuestPanel(bool on);
  void ToggleMiniGamesPanel(bool on);
  void ToggleCoinsButtons(bool on);
  void OnHomeButton();
  void CoinPurchaseScreen();
  void openBuyCoins();
  void closeBuyCoins();

  // Shows the stored coins and level.
  void UpdateVisuals();
  int ShownCoins() const { return shownCoins_; }

  // Coins fly from a screen point to the coin counter, or from the counter to a rectangle (none:
  // the middle of the screen).
  void PlayCoinGain(engine::Vec2 screenPoint);
  void StartCoinLoss(engine::RectTransform* centre);
  engine::Routine PlayCoinGainAnim(engine::Vec2 screenPoint);
  engine::Routine PlayCoinLossAnim(engine::Ref<engine::RectTransform> centre);

  // Fades a panel in or out at `speed` alpha per second; a closed panel ends inactive.
  static engine::Routine FadePanel(engine::Ref<engine::CanvasGroup> group, bool open, float speed);

  engine::Event<int> CoinsShown;

 private:
  engine::Routine SubscribeNextFrame();
  engine::Routine FlyCoin(engine::Ref<engine::RectTransform> coin);
  engine::Vec2 CanvasPointOf(engine::Vec2 screenPoint) const;
  engine::Vec2 CanvasCentreOf(const engine::RectTransform& rect) const;
  void MakeCoin(engine::Vec2 canvasPoint);

  bool initialised_ = false;
  bool subscribed_ = false;
  int shownCoins_ = 0;
  engine::RoutineHandle questFade_;
  engine::RoutineHandle gamesFade_;
};
