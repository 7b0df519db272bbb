#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/progression/UIScreen.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}

// The "CoinsPurchaseScreen": opens when a spend is refused (and from the HUD's coin button) and
// pays `coins` for a watched rewarded ad, or leads to the mini-games where coins are earned.
class CoinsPurchaseScreen : public UIScreen {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> NoAdDialog;  // the screen's panel
  engine::Ref<engine::Text> coinsText;  // shows the coins one ad pays
  engine::Ref<engine::Button> AdBtn;  // watch an ad; usable only while a rewarded ad is ready
  engine::Ref<engine::Button> AdBtnMini;  // the small watch-an-ad button; same rule
  engine::Ref<engine::Button> MiniGameBtn;  // to the mini-games; not usable in the mini-games menu
  engine::Ref<engine::Button> miniGameBtnMini;  // the small mini-games button; same rule
  int coins = 50;  // coins one watched ad pays; default 50
  engine::Ref<engine::SceneObject> coinsAnimStartPos;  // where the gained coins start flying

  // Run-time state:
  engine::Vec3 CoinPos;  // the world position of coinsAnimStartPos, taken at Init

  static constexpr const char* MiniGameScene = "MiniGameSelectionScreen";

  void VisitFields(engine::FieldVisitor& v) override;
  void OnDestroy() override;
  // Content buttons send "PurchaseByAd", "LoadMiniGameSelectionScene" and "Dismiss".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void Init() override;
  void UIUpdate() override;
  void OnEnter(UIScreen* previous) override;

  void PurchaseByAd();
  // The reward of the ad being watched: pays once, then closes the screen; false pays nothing.
  void PurchaseCallback(bool rewarded);
  void LoadMiniGameSelectionScene();
  void Dismiss();
  bool AdRunning() const { return adRunning_; }

 private:
  engine::Routine PurchaseRoutine();
  // Takes the reward handlers of this screen off every ad event.
  void Unsubscribe();

  bool adRunning_ = false;
  bool paid_ = false;  // the reward of the ad being watched was paid
};
