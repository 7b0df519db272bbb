#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/minigames/combinepixel/CombinePixel_Screen.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class Text;
}
class CombinePixel_Option;

// Combine pixel: up to three pattern screens of 3 x 3 pixels each show a few pixels switched off;
// exactly one of the answer screens shows all of them together. The right answer scores and deals
// the next puzzle; a wrong one, or the clock reaching zero, ends the game. From the 6th point on a
// right answer may add up to 5 s to the clock.
class CombinePixel : public MiniGame {
 public:
  static constexpr size_t MaxPatterns = 3;  // each takes 3 of the 9 cells
  static constexpr int PointsBeforeBonus = 5;
  static constexpr float MaxBonusSeconds = 5;

  // Content fields (keys as named):
  float gameRunTime = 60;                          // the clock's start, seconds; default 60
  engine::Ref<engine::Text> timerText;             // the clock; none
  std::vector<engine::Ref<CombinePixel_Screen>> patterns;  // the pattern screens, at most 3 (more: left out, logged)
  std::vector<engine::Ref<CombinePixel_Option>> options;   // the answer screens; empty: the game ends, logged
  std::vector<engine::Color> ColorLibrary;         // one drawn per puzzle; empty: white, logged

  // Run-time state:
  int correctOption = 0;   // position in `options` of the right answer
  bool answered = false;   // the current puzzle has been answered
  bool rightAnswear = false;  // raised for one frame after a right answer
  std::vector<PixelCell> answer;  // the union of the pattern screens' cells
  float timeLeft = 0;      // on the clock, seconds

  void VisitFields(engine::FieldVisitor& v) override;
  void GameInit() override;

  void StartTimer();
  // Deals a puzzle: a colour, the pattern screens' cells, the right option and the decoys.
  void SetupGame();
  // An answer: the option's number.
  void OnClick(int option);

 private:
  engine::Routine Timer();
  engine::Routine StartGame();
  engine::Routine GainTime();

  engine::RoutineHandle gameRoutine_, timerRoutine_;
  bool timerStarted_ = false;
};
