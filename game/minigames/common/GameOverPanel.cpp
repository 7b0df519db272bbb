/*
 * Runs the result panel from its reveal to one of two exits. Activating swaps the panel's objects
 * in two steps, and PlayCoinGainAnimation starts the HUD's coin flight. Button messages arrive by
 * name in OnMessage and lead to a replay or back to the previous scene; both exits share the
 * leaving_ flag, so the first one pressed wins.
 */
#include "game/minigames/common/GameOverPanel.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/HUD.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"

void GameOverPanel::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, coinSpwanlocation);
  ENGINE_FIELD(v, Activate);
  ENGINE_FIELD(v, DeActivate);
}

void GameOverPanel::OnCreate() { _animator = GetComponent<engine::Animator>(); }

// Returns true just for the two names handled here and false for others.
bool GameOverPanel::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "RestartMiniGame") {
    RestartMiniGame();
    return true;
  }
  if (name == "BackToScene") {
    BackToScene();
    return true;
  }
  return false;
}

// The first object switches at once and the second after the delay; passing false reverses both.
engine::Routine GameOverPanel::Activating(bool on) {
  if (DeActivate) DeActivate->SetActive(!on);
  co_await engine::WaitSeconds(RevealDelay);
  if (Activate) Activate->SetActive(on);
}

void GameOverPanel::PlayCoinGainAnimation() {
  HUD* hud = HUD::Instance();
  if (!hud) return;
  engine::World& world = GetWorld();
  engine::Camera* camera = engine::Camera::Main(world);
  // The start point is the spawn object's screen position, else the middle of the screen, else (0,
  // 0) when there is no camera.
  engine::Vec2 screen{0, 0};
  if (camera && coinSpwanlocation) {
    const engine::Vec3 point = camera->WorldToScreenPoint(coinSpwanlocation->transform().Position());
    screen = {point.x, point.y};
  } else if (camera) {
    screen = {camera->PixelWidth() / 2.f, camera->PixelHeight() / 2.f};
  }
  StartRoutine(hud->PlayCoinGainAnim(screen));
}

void GameOverPanel::RestartMiniGame() {
  // One way out of the panel: a second press, or back after replay, must not load twice.
  if (leaving_) return;
  leaving_ = true;
  const std::string sceneName = GetWorld().ActiveSceneName();
  StartRoutine(Replay(sceneName));
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("MiniGame")
      .Add("MiniGame_Replayed", "MiniGame" + sceneName)
      .Send();
}

// The name is taken by value because the routine goes on after its caller has returned; a
// reference to the caller's local string would dangle after the wait.
engine::Routine GameOverPanel::Replay(std::string sceneName) {
  if (_animator) _animator->Play("reset", -1, 0.f);
  co_await engine::WaitSeconds(ReplayDelay);
  GetWorld().LoadSceneAsync(sceneName, engine::LoadMode::Single);
}

void GameOverPanel::BackToScene() {
  if (leaving_) return;
  leaving_ = true;
  engine::World& world = GetWorld();
  const auto& bannerScenes = GameManager_2::isBannerAdInMiniGame();
  // The banner is hidden only when the active scene is on the list of mini-games that show one.
  if (std::find(bannerScenes.begin(), bannerScenes.end(), world.ActiveSceneName()) != bannerScenes.end())
    if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
  if (GameManager_2* shell = GameManager_2::Existing()) shell->OnBack();
  Owner().SetActive(false);
}

ENGINE_REGISTER_TYPE(GameOverPanel, "GameOverPanel");
