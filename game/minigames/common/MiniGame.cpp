/*
 * Runs a mini-game from scene load to payout. OnCreate prepares sound, banner and rates; OnStart
 * then either starts play at once or shows the tutorial, whose button starts the StartRecording
 * countdown. Both ways end in GameInit followed by GameInitCallBack. During play GainScore builds
 * up the score, and SetGameOver(true) leads to OnGameOver, which stores the high score and pays
 * coins and experience through CatDataManager. One-way flags guard the start and the result, so a
 * fresh play needs the scene loaded again.
 */
#include "game/minigames/common/MiniGame.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/util/TransformExtension.h"
#include "game/minigames/common/GameOverPanel.h"
#include "game/progression/CatDataManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace {

using QuilletPlugin::Modules::Analytics::AnalyticsManager;

// Casting a double outside the int range is undefined in C++, so the value is limited first; NaN,
// which would pass both comparisons, becomes 0.
int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void HideBanner() {
  if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
}

}  // namespace

void MiniGame::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, MiniGameName);
  ENGINE_FIELD(v, tutorialPanel);
  ENGINE_FIELD(v, playBtn);
  ENGINE_FIELD(v, counterPanelImage);
  ENGINE_FIELD(v, counterText);
  ENGINE_FIELD(v, currentScoreTopText);
  ENGINE_FIELD(v, _scoreMultiplier);
  ENGINE_FIELD(v, scorePerCoin);
  ENGINE_FIELD(v, scorePerExperience);
  ENGINE_FIELD(v, _topScoreAnimator);
  ENGINE_FIELD(v, SCORE_GAIN_ANIMATION_KEY);
  ENGINE_FIELD(v, _gameOverAnimator);
  ENGINE_FIELD(v, finalScoreTxt);
  ENGINE_FIELD(v, highScoreTxt);
  ENGINE_FIELD(v, coinsEarnedTxt);
  ENGINE_FIELD(v, gameOverSFX);
  ENGINE_FIELD(v, SFX);
}

bool MiniGame::HasValidName() const { return !IsBlank(MiniGameName); }

void MiniGame::CheckRates() {
  // A rate of 0 or less would divide by zero or pay negative amounts: the default 1 stands in.
  auto check = [this](float& rate, const char* key) {
    // NaN fails the first test and infinity the second, so both are replaced as well.
    if (rate > 0 && std::isfinite(rate)) return;
    GetWorld().GetLog().Errorf("Mini-game '{}': {} {} is not above 0; 1 is used", MiniGameName, key, rate);
    rate = 1;
  };
  check(scorePerCoin, "scorePerCoin");
  check(scorePerExperience, "scorePerExperience");
}

void MiniGame::OnCreate() {
  engine::World& world = GetWorld();
  HideBanner();
  world.SetTargetFrameRate(TargetFrameRate);
  _camera = Owner().GetComponentInChildren<engine::Camera>(true);
  // A player set in content is used as it is; only without one is "AudioSystem" fetched and
  // attached to the camera, or to this object when there is no camera.
  if (!SFX) {
    engine::Transform& parent = _camera ? _camera->transform() : transform();
    Core::Systems::SoundManager* player = nullptr;
    if (Library::Extensions::TransformExtension::FetchComponentInChild(parent, "AudioSystem", player) && player) {
      player->transform().SetParent(&parent, false);
      player->transform().SetLocalPosition({0, 0, -50});
    }
    // May still be null, so each use of SFX has to check it.
    SFX = player;
  }
  if (SFX) SFX->Init();
  StartRoutine(ShowBannerAd());
  if (!HasValidName()) world.GetLog().Errorf("Game name is empty.");
  CheckRates();
}

engine::Routine MiniGame::ShowBannerAd() {
  co_await engine::WaitSeconds(BannerDelay);
  if (AdsHandler* ads = AdsHandler::Instance()) ads->ShowBannerAd(AdPlacements::Default);
}

void MiniGame::OnEnable() {
  if (!playBtn) return;
  // The listener holds a Ref instead of a bare pointer, so a click after this game is gone does
  // nothing.
  engine::Ref<MiniGame> self(this);
  playToken_ = playBtn->onClick.Add([self] {
    if (self) self->OnPlayClicked();
  });
}

void MiniGame::OnDisable() {
  if (playBtn && playToken_) playBtn->onClick.Remove(playToken_);
  // 0 stands for "not subscribed", which keeps a second OnDisable from removing anything.
  playToken_ = 0;
}

void MiniGame::OnDestroy() {
  // Games that pause through the time scale may be left mid-pause; the scenes after them must run.
  engine::World& world = GetWorld();
  if (world.TimeScale() != 1) {
    world.GetLog().Infof("Mini-game '{}' left with time scale {}; restored to 1", MiniGameName, world.TimeScale());
    world.SetTimeScale(1);
  }
}

void MiniGame::OnStart() {
  if (!playBtn || !tutorialPanel) {
    // This path skips the countdown, and with it the "MinigameStarted" event and the action
    // records, which only StartRecording makes.
    StartPlay();
  } else {
    tutorialPanel->SetActive(true);
  }
  // Comes after a possible GameInit, so points awarded there are on show too.
  UpdateScore();
}

void MiniGame::OnPlayClicked() {
  // One countdown per scene load, however often the button is pressed.
  if (countdownStarted_ || playStarted_) return;
  // Set before the routine starts, because playStarted_ stays false until the countdown is over.
  countdownStarted_ = true;
  StartRoutine(StartRecording());
}

void MiniGame::StartPlay() {
  if (playStarted_) return;
  playStarted_ = true;
  GameInit();
  GameInitCallBack.Invoke();
}

engine::Routine MiniGame::StartRecording() {
  engine::World& world = GetWorld();
  AnalyticsManager::Builder("MiniGame").Add("MinigameStarted", MiniGameName).Send();
  if (tutorialPanel) tutorialPanel->SetActive(false);
  // The panel and label are held as Refs and tested again after waits, since either may be
  // destroyed while the routine is suspended.
  engine::Ref<engine::Image> panel = counterPanelImage;
  if (panel) {
    panel->Owner().SetActive(true);
    panel->color = engine::Color{0.1f, 0.1f, 0.1f, 0.6f};
  }
  engine::Tweens& tweens = world.System<engine::Tweens>();
  int count = 3;
  engine::Ref<engine::Text> label = counterText;
  if (label) {
    label->text = std::to_string(count);
    label->transform().SetLocalScale({0, 0, 0});
  }
  // 3, 2, 1: each number pops in, holds and shrinks away (1 s a number).
  for (int loop = 0; loop < 3; ++loop) {
    if (label) {
      label->transform().SetLocalScale({0, 0, 0});
      engine::TweenHandle grow = tweens.Scale(label->Owner(), 1.f, 0.4).SetEase(engine::Ease::OutBack);
      co_await engine::WaitForTween(grow);
      co_await engine::WaitSeconds(0.3);
      if (!label) co_return;
      engine::TweenHandle shrink = tweens.Scale(label->Owner(), 0.f, 0.3);
      co_await engine::WaitForTween(shrink);
    } else {
      // Matches the animated branch, 0.4 + 0.3 + 0.3 s, so the countdown lasts as long without a
      // label.
      co_await engine::WaitSeconds(1.0);
    }
    --count;
    // After the last number the text reads "0", which is not seen because the label has shrunk to
    // scale 0.
    if (label) label->text = std::to_string(count);
  }
  if (panel) {
    engine::TweenHandle flash = tweens.Recolor(*panel, engine::Color{1, 1, 1, 1}, 0.1);
    co_await engine::WaitForTween(flash);
    if (panel) {
      engine::TweenHandle fade = tweens.Fade(*panel, 0, 0.25);
      co_await engine::WaitForTween(fade);
    }
    if (panel) panel->Owner().SetActive(false);
  } else {
    // Stands in for the 0.1 s flash and the 0.25 s fade, so play starts 3.35 s after the countdown
    // begins with or without a panel.
    co_await engine::WaitSeconds(0.35);
  }
  // Set ahead of GameInit, so PlayStarted() is already true for code that runs inside it.
  playStarted_ = true;
  GameInit();
  if (CatDataManager* keeper = CatDataManager::Instance()) {
    std::vector<_Brindlewood::Database::ActionsPerformedTable> rows;
    // A game without a name records only the general play; nothing is kept under "".
    if (HasValidName()) rows.emplace_back(PlayMiniGameAction, 1, std::nullopt, MiniGameName);
    rows.emplace_back(PlayMiniGameAction, 1, std::nullopt, std::string("any"));
    keeper->InsertActionPerformed(std::move(rows));
  }
  GameInitCallBack.Invoke();
}

void MiniGame::GainScore(int value) {
  // Computed in double so that a large award cannot overflow before the clamp. Truncation goes
  // toward zero: multiplier 1.5 and value 3 give 4, value -3 gives -4.
  const double award = std::trunc(static_cast<double>(_scoreMultiplier) * value);
  const double sum = static_cast<double>(_currentScore) + award;
  const int clamped = ClampToInt(sum);
  if (clamped != sum)
    GetWorld().GetLog().Warningf("Mini-game '{}': score {} is out of range; kept at {}", MiniGameName, sum, clamped);
  _currentScore = clamped;
  UpdateScore();
  if (_topScoreAnimator) _topScoreAnimator->Play(SCORE_GAIN_ANIMATION_KEY, -1, 0.f);
}

void MiniGame::GainExperience(int value) {
  if (CatDataManager* keeper = CatDataManager::Instance()) keeper->UpdateExperience(value);
}

void MiniGame::GainCoin(int value) {
  if (CatDataManager* keeper = CatDataManager::Instance()) keeper->UpdateCoins(value);
}

void MiniGame::UpdateScore() {
  if (currentScoreTopText) currentScoreTopText->text = std::to_string(_currentScore);
}

void MiniGame::SetGameOver(bool over) {
  if (!over) {
    // Only the flag is cleared; resultShown_ stays set, so a later game over is silent and pays
    // nothing.
    _isGameOver = false;
    return;
  }
  if (_isGameOver) return;
  // A game that clears the flag and sets it again still gets one result and one payout.
  if (!resultShown_) {
    resultShown_ = true;
    if (SFX) SFX->PlayOneShot(gameOverSFX, 1);
    // Runs while _isGameOver is still false, so OnGameOver and the listeners of GameOverCallBack
    // see IsGameOver() as false. A nested SetGameOver(true) is held off by resultShown_.
    OnGameOver();
  }
  _isGameOver = true;
}

int MiniGame::HighScore() {
  if (!HasValidName()) return 0;
  CatDataManager* keeper = CatDataManager::Instance();
  return keeper ? keeper->GetMiniGameScore(MiniGameName) : 0;
}

void MiniGame::SetHighScore(int score) {
  if (!HasValidName()) return;
  // Passes the score on without comparing it; OnGameOver checks beforehand that it beats the
  // stored one.
  if (CatDataManager* keeper = CatDataManager::Instance()) keeper->AddMiniGameScore(MiniGameName, score);
}

int MiniGame::CoinsFor(int score) const {
  if (score <= 0 || !(scorePerCoin > 0)) return 0;
  // Any started coin counts in full: score 101 at 50 per coin is 2.02, paid as 3 coins.
  return ClampToInt(std::ceil(static_cast<double>(score) / scorePerCoin));
}

int MiniGame::ExperienceFor(int score) const {
  if (score <= 0 || !(scorePerExperience > 0)) return 0;
  // Unlike coins, a part of a point is dropped: score 101 at 50 per point gives 2.
  return ClampToInt(std::trunc(static_cast<double>(score) / scorePerExperience));
}

void MiniGame::OnGameOver() {
  HideBanner();
  // The high score, the payout and the completion event all depend on the result animator; without
  // it only the banner is hidden and GameOverCallBack raised.
  if (engine::Animator* result = _gameOverAnimator.Get()) {
    result->Owner().SetActive(true);
    result->Play(GAME_OVER_ANIMATION_KEY, -1, 0.f);
    if (finalScoreTxt) finalScoreTxt->text = std::to_string(_currentScore);
    // The record is stored before the high score is read back for the text, so a new best shows at
    // once.
    if (_currentScore > HighScore()) SetHighScore(_currentScore);
    if (highScoreTxt) highScoreTxt->text = std::to_string(HighScore());
    const int coins = CoinsFor(_currentScore);
    const int experience = ExperienceFor(_currentScore);
    if (coinsEarnedTxt) coinsEarnedTxt->text = std::to_string(coins) + COINS_EARNED_GAMEOVER_SUFFIX;
    if (GameOverPanel* panel = result->GetComponent<GameOverPanel>()) {
      panel->StartRoutine(panel->Activating(true));
      // With no coins earned, the flight is left out.
      if (coins != 0) panel->PlayCoinGainAnimation();
    }
    if (CatDataManager* keeper = CatDataManager::Instance()) {
      keeper->UpdateCoins(coins);
      keeper->UpdateExperience(experience);
    }
    coinsPaid_ = coins;
    experiencePaid_ = experience;
    GetWorld().GetLog().Infof("Mini-game '{}' over: score {}, {} coins, {} experience", MiniGameName, _currentScore,
                              coins, experience);
    AnalyticsManager::Builder("MiniGame").Add("MiniGameCompleted", MiniGameName).Send();
  }
  // Stays last, so listeners find the payout made and CoinsPaid() and ExperiencePaid() filled in.
  GameOverCallBack.Invoke();
}

void MiniGame::FitTapAreaToView(bool trigger) {
  engine::Camera* camera = Camera() ? Camera() : engine::Camera::Main(GetWorld());
  auto* area = GetComponent<engine::BoxCollider2D>();
  if (!camera || !area) return;
  // The orthographic size is half the view's height: size 5 with aspect 0.5 gives an area 5 wide
  // and 10 high.
  const float height = 2 * camera->OrthographicSize();
  area->SetSize({height * camera->Aspect(), height});
  // False leaves the collider's trigger setting as it was instead of turning it off.
  if (trigger) area->SetIsTrigger(true);
}

// Reloading is what brings back a zero score and a new payout, as no method here resets them.
void MiniGame::Restart() {
  engine::World& world = GetWorld();
  if (engine::Scene* scene = world.ActiveScene()) world.LoadSceneAsync(scene->BuildIndex(), engine::LoadMode::Single);
}

ENGINE_REGISTER_TYPE(MiniGame, "MiniGame");
