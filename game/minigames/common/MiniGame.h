#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class Camera;
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace Core::Systems {
class SoundManager;
}

// The base of every full-screen mini-game; a mini-game scene holds exactly one and no hub, and the
// scene loader keeps the one found there. The base runs what every game shares: the banner around
// play, the tutorial panel and its play button, the 3-2-1 countdown, the running score with its
// multiplier, game over with the per-game high score, the payout of coins and experience (once per
// play-through), the "play_mini_game" actions and the analytics of a play. A game adds its rules:
// it builds its play in GameInit, awards points with GainScore and ends with SetGameOver(true).
class MiniGame : public engine::Component {
 public:
  static constexpr const char* GAME_OVER_ANIMATION_KEY = "show_game_over";
  static constexpr const char* COINS_EARNED_GAMEOVER_SUFFIX = " Coins";
  static constexpr const char* PlayMiniGameAction = "play_mini_game";
  static constexpr double BannerDelay = 1.5;  // seconds from creation to the banner
  static constexpr int TargetFrameRate = 60;

  // Content fields (keys as named):
  std::string MiniGameName;                        // high-score key, analytics value, action target; must not be blank
  engine::Ref<engine::SceneObject> tutorialPanel;  // the start panel with the play button; none: play starts at once
  engine::Ref<engine::Button> playBtn;             // starts the countdown; none: play starts at once
  engine::Ref<engine::Image> counterPanelImage;    // full-screen countdown panel; none: no panel shown
  engine::Ref<engine::Text> counterText;           // the countdown number; none: the countdown still takes 3 s
  engine::Ref<engine::Text> currentScoreTopText;   // the running score; none
  float _scoreMultiplier = 1;                      // factor on every point award; default 1
  float scorePerCoin = 1;                          // score per coin paid, above 0; default 1
  float scorePerExperience = 1;                    // score per experience point, above 0; default 1
  engine::Ref<engine::Animator> _topScoreAnimator;   // plays SCORE_GAIN_ANIMATION_KEY on each award; none
  std::string SCORE_GAIN_ANIMATION_KEY = "gain";     // state of the score-gain animation; default "gain"
  engine::Ref<engine::Animator> _gameOverAnimator;   // the result panel (with its GameOverPanel); none: no result
  engine::Ref<engine::Text> finalScoreTxt;           // the final score on the result panel; none
  engine::Ref<engine::Text> highScoreTxt;            // the stored high score on the result panel; none
  engine::Ref<engine::Text> coinsEarnedTxt;          // "<coins> Coins" on the result panel; none
  std::string gameOverSFX = "game complete pop up sound";  // sound key played at game over
  engine::Ref<Core::Systems::SoundManager> SFX;      // the scene's sound player; none: made under the camera

  // Run-time state:
  engine::Event<> GameOverCallBack;  // raised at the very end of OnGameOver
  engine::Event<> GameInitCallBack;  // raised right after GameInit when play starts
  engine::Ref<engine::Camera> _camera;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Builds and starts the play; runs once per scene load, after the countdown (or on the first
  // frame without tutorial). The base does nothing.
  virtual void GameInit() {}
  // Adds trunc(multiplier x value), kept within the 32-bit range, and shows it.
  virtual void GainScore(int value);
  virtual void GainExperience(int value);
  // Pays coins at once, outside the end payout.
  virtual void GainCoin(int value);
  virtual void UpdateScore();
  // A game's own ending; the base does nothing and never calls it.
  virtual void EndGame() {}
  // The result: panel, high score, payout and analytics; raises GameOverCallBack.
  virtual void OnGameOver();

  bool IsGameOver() const { return _isGameOver; }
  // True while false plays the game-over sound and runs OnGameOver, at most once per play-through.
  void SetGameOver(bool over);
  int CurrentScore() const { return _currentScore; }
  bool PlayStarted() const { return playStarted_; }
  // The stored high score (a game never seen is stored with 0); 0 and nothing stored without a name.
  int HighScore();
  void SetHighScore(int score);
  engine::Camera* Camera() const { return _camera.Get(); }
  Core::Systems::SoundManager* Sfx() const { return SFX.Get(); }
  // What the last game over paid; 0 before.
  int CoinsPaid() const { return coinsPaid_; }
  int ExperiencePaid() const { return experiencePaid_; }
  bool HasValidName() const;

  // Loads the active scene again by its build index.
  void Restart();
  engine::Routine ShowBannerAd();
  // The countdown, started by the play button.
  engine::Routine StartRecording();

  // Coins and experience for a score: score / scorePerCoin rounded up, score / scorePerExperience
  // truncated; never negative.
  int CoinsFor(int score) const;
  int ExperienceFor(int score) const;

 protected:
  // Sizes the game object's box collider to the camera's whole view, so that a tap anywhere lands
  // on it; as a trigger when asked, so that the game's flying pieces pass through it.
  void FitTapAreaToView(bool trigger);

 private:
  void StartPlay();
  void OnPlayClicked();
  void CheckRates();

  bool _isGameOver = false;
  int _currentScore = 0;
  bool playStarted_ = false;
  bool countdownStarted_ = false;
  bool resultShown_ = false;
  int coinsPaid_ = 0;
  int experiencePaid_ = 0;
  int playToken_ = 0;
};
