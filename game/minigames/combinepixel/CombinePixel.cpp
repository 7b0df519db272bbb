/*
 * Deals colour-and-pattern puzzles one after another while a clock runs down. Two routines share
 * the work: one deals a puzzle and sleeps until `answered` is raised, the other counts the time
 * and ends the game when it runs out. A click raises `answered`, and a right one also raises a
 * short-lived flag that the clock reads to grant bonus time. Both routines start together from the
 * play-start callback.
 */
#include "game/minigames/combinepixel/CombinePixel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/minigames/combinepixel/CombinePixel_Option.h"
#include "game/minigames/common/ClockText.h"

void CombinePixel::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, gameRunTime);
  ENGINE_FIELD(v, timerText);
  ENGINE_FIELD(v, patterns);
  ENGINE_FIELD(v, options);
  ENGINE_FIELD(v, ColorLibrary);
}

void CombinePixel::GameInit() {
  engine::Log& log = GetWorld().GetLog();
  answer.clear();
  // The loops here and in SetupGame dereference the entries unchecked, so empty ones must go
  // first.
  std::erase_if(patterns, [](const engine::Ref<CombinePixel_Screen>& s) { return !s; });
  std::erase_if(options, [](const engine::Ref<CombinePixel_Option>& o) { return !o; });
  if (patterns.size() > MaxPatterns) {
    log.Warningf("Combine pixel '{}' has {} pattern screens; the first {} are used", MiniGameName, patterns.size(),
                 MaxPatterns);
    // Surplus screens are hidden as well as dropped, or they would show cells that the answer does
    // not contain.
    for (size_t i = MaxPatterns; i < patterns.size(); ++i) patterns[i]->Owner().SetActive(false);
    patterns.resize(MaxPatterns);
  }
  if (ColorLibrary.empty()) log.Errorf("Combine pixel '{}' has no colours; the pixels are white", MiniGameName);
  for (const auto& screen : patterns) screen->Init(this);
  for (const auto& option : options) option->Init(this);
  if (options.empty()) {
    log.Errorf("Combine pixel '{}' has no options; the game ends", MiniGameName);
    SetGameOver(true);
    // Returns before the callback is added, so neither clock nor puzzle starts without options.
    return;
  }
  engine::Ref<CombinePixel> self(this);
  GameInitCallBack.Add([self] {
    if (self) self->StartTimer();
  });
}

void CombinePixel::StartTimer() {
  // The flag also gates OnClick, so clicks before play are ignored.
  if (timerStarted_) return;
  timerStarted_ = true;
  timerRoutine_ = StartRoutine(Timer());
  gameRoutine_ = StartRoutine(StartGame());
}

engine::Routine CombinePixel::StartGame() {
  while (!IsGameOver()) {
    SetupGame();
    co_await engine::WaitUntil([this] { return answered; });
  }
}

void CombinePixel::SetupGame() {
  engine::Random& random = GetWorld().Rand();
  // The order matters: the answer is emptied, the pattern screens are dealt, and only then the
  // options, which read the finished answer for the right screen and the decoys.
  answer.clear();
  const engine::Color color =
      ColorLibrary.empty() ? engine::Color::White()
                           : ColorLibrary[static_cast<size_t>(random.Range(0, static_cast<int>(ColorLibrary.size())))];
  correctOption = options.empty() ? 0 : random.Range(0, static_cast<int>(options.size()));
  for (const auto& screen : patterns) {
    screen->SetColor(color);
    screen->CreatePattern();
  }
  for (size_t i = 0; i < options.size(); ++i) {
    options[i]->SetColor(color);
    if (static_cast<int>(i) == correctOption)
      options[i]->DisablePixels(answer);
    else
      options[i]->CreatePattern();
  }
  // Lowered last; StartGame then waits on it and OnClick accepts an answer again.
  answered = false;
}

void CombinePixel::OnClick(int option) {
  // One answer a puzzle; after game over the result stands.
  if (answered || IsGameOver() || !timerStarted_) return;
  answered = true;
  if (option == correctOption) {
    StartRoutine(GainTime());
    GainScore(1);
    return;
  }
  // The dealing routine is stopped because `answered` is already up and would otherwise wake it.
  StopRoutine(gameRoutine_);
  StopRoutine(timerRoutine_);
  SetGameOver(true);
}

engine::Routine CombinePixel::GainTime() {
  rightAnswear = true;
  co_await engine::WaitNextFrame();
  rightAnswear = false;
}

engine::Routine CombinePixel::Timer() {
  engine::World& world = GetWorld();
  // The step runs after the wait at the bottom, so each pass takes off the time of the new frame.
  for (timeLeft = gameRunTime;; timeLeft -= static_cast<float>(world.DeltaTime())) {
    // Tested before the bonus, so a right answer cannot revive a clock already below zero.
    if (timeLeft < 0) {
      StopRoutine(gameRoutine_);
      SetGameOver(true);
      co_return;
    }
    // The score must exceed 5, so the 6th point is the first that can add time.
    if (CurrentScore() > PointsBeforeBonus && rightAnswear) timeLeft += world.Rand().Range(0.f, MaxBonusSeconds);
    if (timerText) timerText->text = ClockText(timeLeft);
    co_await engine::WaitNextFrame();
  }
}

ENGINE_REGISTER_TYPE(CombinePixel, "CombinePixel");
