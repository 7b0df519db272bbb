#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class SceneObject;
class Text;
struct PointerEvent;
}  // namespace engine
class Dart;

// Knife-throw: a board turns in the upper part of the view, changing direction at random moments;
// each tap throws a dart at the board's centre. A dart that sticks scores 1 and turns with the
// board; one that touches a stuck dart ends the game. When a level's darts are all stuck the level
// is cleared (once, however many darts were still in flight): the darts go, the board slides away
// and back as a random variant, and the next level has 5 darts more. The board speeds up every 4
// points.
class DartsMiniGame : public MiniGame {
 public:
  static constexpr int DartsPerLevelStep = 5;
  static constexpr int PointsPerSpeedUp = 4;
  static constexpr float DartRemoveInterval = 0.3f;  // seconds between removed darts at a clear
  static constexpr float BoardMoveSeconds = 3;        // each of the board's two slides
  static constexpr float LevelBannerSeconds = 3;

  // Content fields (keys as named):
  engine::Ref<Dart> dart;                        // the dart template; none: the game ends at start, logged
  engine::Ref<engine::SceneObject> dartSpwanPos;  // where darts are made; none: the game's own position
  float boardSpeed = 5;                          // board turn speed, degrees per second; default 5
  float dartSpeed = 10;                          // share of the remaining flight per second; default 10
  engine::Ref<engine::SceneObject> Level;        // the level banner shown while a level clears; none
  engine::Ref<engine::Text> dartsNumber;         // darts left in this level; none
  engine::Ref<engine::Text> levelText;           // the banner's "Level <n>"; none
  int maxDarts = 5;                              // darts of the first level; default 5
  int levels = 0;                                // the last level reached; default 0
  std::vector<engine::Ref<engine::SceneObject>> LevelsWithDifficulty;  // board variants; empty: the game ends, logged
  engine::Ref<engine::SceneObject> Board;        // holder of the variants that slides out and in; none: no slide
  std::vector<engine::Ref<engine::SceneObject>> positions;  // the holder's leaving point, then its play point

  // Run-time state:
  engine::Ref<engine::SceneObject> dartBoard;  // the active variant, the darts' target
  engine::Ref<engine::SceneObject> SelectedLevel;
  int sign = 1;   // turning direction, +1 or -1
  int darts = 0;  // darts thrown in this level
  std::vector<engine::Ref<Dart>> OnBoardDarts;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void GameInit() override;

  // A tap: throws the next dart of the level, if any is left.
  void Throw();
  // A flying dart touched a stuck one.
  void OnDartCollision();
  // A dart stuck in the board.
  void OnBoardCollision();
  void UpdateDarts(int count);
  bool Clearing() const { return clearing_; }

 private:
  engine::Routine Rotation();
  engine::Routine IncreaseBoardSpeed(float target);
  engine::Routine Reset();
  engine::Routine UpdateBoard(engine::Ref<engine::SceneObject> board, engine::Vec3 position);
  engine::Routine GoDown(engine::Ref<engine::SceneObject> board, engine::Vec3 position);
  void SelectLastActive();
  void OnPointerUp(const engine::PointerEvent& event);

  bool clearing_ = false;  // a clear runs: later darts of the same level start none
  int upToken_ = 0;
};
