/*
 * Pays the player coins for a watched rewarded ad and offers the mini-games as another way to
 * earn. Button messages arrive in OnMessage; PurchaseByAd starts PurchaseRoutine, which mutes the
 * game, subscribes to the reward, shows the ad and waits for it to end. The reward comes back
 * through PurchaseCallback, which credits the coins while the routine is still running. adRunning_
 * allows one ad at a time and paid_ one payment per ad; paid_ also tells the routine whether to
 * close the screen.
 */
#include "game/progression/CoinsPurchaseScreen.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/HUD.h"
#include "game/progression/ScreenManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/ads/RewardedAdViewer.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/plugin/PluginManager.h"

void CoinsPurchaseScreen::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, NoAdDialog);
  ENGINE_FIELD(v, coinsText);
  ENGINE_FIELD(v, AdBtn);
  ENGINE_FIELD(v, AdBtnMini);
  ENGINE_FIELD(v, MiniGameBtn);
  ENGINE_FIELD(v, miniGameBtnMini);
  ENGINE_FIELD(v, coins);
  ENGINE_FIELD(v, coinsAnimStartPos);
}

void CoinsPurchaseScreen::OnDestroy() {
  // A screen closed while its ad plays leaves no handler behind to pay a later caller's reward.
  Unsubscribe();
  // PurchaseRoutine restores the sound only at its end, so a screen destroyed in the middle of an
  // ad has to restore it here. With no ad running the volume is left alone.
  if (adRunning_) {
    GameManager_2* shell = GameManager_2::Existing();
    engine::AudioListener::SetVolume(!shell || shell->GlobalVolume() != 0 ? 1.0f : 0.0f);
  }
}

bool CoinsPurchaseScreen::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "PurchaseByAd") {
    PurchaseByAd();
  } else if (name == "LoadMiniGameSelectionScene") {
    LoadMiniGameSelectionScene();
  } else if (name == "Dismiss") {
    Dismiss();
  } else {
    return false;
  }
  return true;
}

void CoinsPurchaseScreen::Init() {
  if (NoAdDialog) NoAdDialog->SetActive(true);
  if (coinsText) coinsText->text = std::to_string(coins);
  if (coinsAnimStartPos) CoinPos = coinsAnimStartPos->transform().Position();
}

// Dismiss hides the panel, so entering the screen again has to switch it back on.
void CoinsPurchaseScreen::OnEnter(UIScreen*) {
  if (NoAdDialog) NoAdDialog->SetActive(true);
}

void CoinsPurchaseScreen::UIUpdate() {
  AdsHandler* ads = AdsHandler::Instance();
  // Without an ads handler this is false, which keeps both ad buttons disabled.
  const bool adReady = ads && ads->IsRewardedAdReady(AdPlacements::Coins);
  for (engine::Button* button : {AdBtn.Get(), AdBtnMini.Get()})
    if (button) button->interactable = adReady;
  const bool inMiniGames = GetWorld().ActiveSceneName() == MiniGameScene;
  for (engine::Button* button : {MiniGameBtn.Get(), miniGameBtnMini.Get()})
    if (button) button->interactable = !inMiniGames;
}

void CoinsPurchaseScreen::PurchaseByAd() {
  if (adRunning_) return;
  StartRoutine(PurchaseRoutine());
}

engine::Routine CoinsPurchaseScreen::PurchaseRoutine() {
  adRunning_ = true;
  // Cleared for each ad; a value left from an earlier one would make PurchaseCallback refuse the
  // new reward.
  paid_ = false;
  engine::World& world = GetWorld();
  world.GetLog().Info("rewarded ad showing");
  engine::AudioListener::SetVolume(0);
  // The handler may outlive the screen; the Ref then tests false and the reward is dropped instead
  // of reaching a destroyed object.
  engine::Ref<CoinsPurchaseScreen> self(this);
  auto reward = [self] {
    if (self) self->PurchaseCallback(true);
  };
  AdsHandler* ads = AdsHandler::Instance();
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (ads && plugin && plugin->isCountryRussia) {
    // Subscribed before the ad is shown, so a completion raised during the call is not missed.
    AdsHandler::AdCompletedEvent().Add(this, reward);
    ads->showRewardAd_Ironsource();
    co_await engine::WaitWhile([] {
      IronSourceAdViewer* viewer = IronSourceAdViewer::instance();
      return viewer && viewer->rewardAdLoadState == AdLoadState::Showing;
    });
  } else if (ads && ads->IsRewardedAdReady(AdPlacements::Coins)) {
    RewardedAdViewer* viewer = nullptr;
    if (ads->ShowRewardedAd(AdPlacements::Coins, viewer) && viewer) {
      // The viewer is known only once ShowRewardedAd has returned it, so here the handler is added
      // after the call.
      viewer->OnRewardEarned.Add(this, reward);
      engine::Ref<RewardedAdViewer> shown(viewer);
      // Named, not a temporary of the co_await: the condition owns a handle that must be released once.
      std::function<bool()> showing = [shown] { return shown && shown->State() == AdLoadState::Showing; };
      co_await engine::WaitWhile(showing);
      // The viewer may pay just after its state leaves Showing.
      co_await engine::WaitSeconds(0.1f);
      if (RewardedAdViewer* v = shown.Get()) v->OnRewardEarned.RemoveOwner(this);
    } else {
      co_await engine::WaitSeconds(0.1f);
    }
  }
  // Reached from each branch, also when no ad could be shown, so the handlers, the running flag
  // and the sound are reset whatever happened.
  Unsubscribe();
  adRunning_ = false;
  GameManager_2* shell = GameManager_2::Existing();
  // Any nonzero setting, or no game manager, gives full volume; a setting of 0 keeps the game
  // silent.
  engine::AudioListener::SetVolume(!shell || shell->GlobalVolume() != 0 ? 1.0f : 0.0f);
  // An ad that ended without a reward leaves the screen open for another try.
  if (paid_) ScreenManager::SetScreen(nullptr);
}

void CoinsPurchaseScreen::Unsubscribe() {
  AdsHandler::AdCompletedEvent().RemoveOwner(this);
  if (AdsHandler* ads = AdsHandler::Instance())
    if (RewardedAdViewer* viewer = ads->RewardedViewer(AdPlacements::Coins)) viewer->OnRewardEarned.RemoveOwner(this);
}

void CoinsPurchaseScreen::PurchaseCallback(bool rewarded) {
  // A reward counts once and only while the routine runs: a second event finds paid_ set, and one
  // that comes after the routine's end finds adRunning_ false.
  if (!rewarded || paid_ || !adRunning_) return;
  paid_ = true;
  Unsubscribe();
  GetWorld().GetLog().Info("Callback");
  if (HUD* hud = HUD::Instance()) hud->PlayCoinGain(engine::Vec2{CoinPos.x, CoinPos.y});
  if (CatDataManager* store = CatDataManager::Instance()) store->UpdateCoins(coins);
}

void CoinsPurchaseScreen::LoadMiniGameSelectionScene() {
  const std::vector<std::string>& noBanner = GameManager_2::isBannerAdInMiniGame();
  if (std::find(noBanner.begin(), noBanner.end(), GetWorld().ActiveSceneName()) != noBanner.end())
    if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
  // Sent before the load, while CurrentSceneType still gives the type of the scene being left.
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Scene_Opened")
      .Add("SceneSelection", std::string(SceneTypeName(GameManager_2::CurrentSceneType())) + "_MINI_GAME")
      .Send();
  SceneConfig config = NewSceneConfig();
  FW_JSONHelper::SetSceneIDName(*config, MiniGameScene);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::MINI_GAME);
  GameManager_2::LoadScene(MiniGameScene, config);
  ScreenManager::SetScreen(nullptr);
}

void CoinsPurchaseScreen::Dismiss() {
  if (NoAdDialog) NoAdDialog->SetActive(false);
  ScreenManager::SetScreen(nullptr);
}

ENGINE_REGISTER_TYPE(CoinsPurchaseScreen, "CoinsPurchaseScreen");
