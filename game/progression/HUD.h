#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/scenes/SceneConfig.h"

namespace engine {
class Button;
class SceneObject;
}
class SceneDelegate;

// The heads-up display kept across scenes: the game-scene and mini-game panels, the coin buttons
// and the home button. The scene loader tells it when a scene is left and when one has loaded.
class HUD : public engine::Component {
 public:
  engine::Ref<engine::Button> homeButton;
  // Whether the tab panels count as closed; the home button then goes back.
  bool tabsClosed = true;
  engine::Ref<engine::SceneObject> gameSceneHUD;
  engine::Ref<engine::SceneObject> minigameHUD;
  engine::Ref<engine::SceneObject> coinsButton;
  engine::Ref<engine::SceneObject> coinsButtonForCC;

  // The live display, or none.
  static HUD* Instance();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;

  // Takes children 0 to 3 as the game-scene panel, mini-game panel, coins button and creator coins
  // button, hides the mini-game panel, binds the home button and refreshes the coins. Runs once.
  void Init();
  // Closes the tab panels before a scene is left.
  void OnSceneUnload();
  // Switches the HUD's parts for the kind of scene the configuration opened.
  void OnSceneLoaded(SceneDelegate& sceneLink, SceneConfig configData);
  // "Closed" closes the tab panels; nothing while the HUD is inactive.
  void ToggleTabPanels(const std::string& command);
  void OnHomeButton();

  // Shows the keeper's current coin count.
  void RefreshCoins();
  int ShownCoins() const { return shownCoins_; }

  engine::Event<int> CoinsShown;

 private:
  bool initialised_ = false;
  int shownCoins_ = 0;
};
