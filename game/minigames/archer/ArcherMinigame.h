#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class Collider2D;
class SceneObject;
struct PointerEvent;
}  // namespace engine
class Arrow;

// Archer: fruits travel across the view one after another, and every tap shoots an arrow from the
// bow toward a fixed point. An arrow that strikes a fruit sticks in it and scores, and each hit
// makes the fruits come more often; an arrow that reaches the game-over collider ends the game.
class ArcherMinigame : public MiniGame {
 public:
  static constexpr float StartInterval = 3;        // seconds between fruits at the start
  static constexpr float LeastInterval = 1;        // the interval shrinks only while above this
  static constexpr float MaxIntervalStep = 0.5f;   // each hit takes up to this many seconds off
  static constexpr double FruitLifetime = 14.8;    // seconds a fruit travels before it goes
  static constexpr double FruitFadeSeconds = 0.5;  // from the end of its travel to its removal

  // Content fields (keys as named):
  engine::Ref<Arrow> arrow;                          // the arrow template; none: no shots, logged
  engine::Ref<engine::SceneObject> targetPos;        // where every arrow flies; none: straight up from the bow
  engine::Ref<engine::SceneObject> arrowSpwnPos;     // where arrows appear; none: the game's position
  float dartSpeed = 3;                               // share of the remaining flight per second; default 3
  engine::Ref<engine::Collider2D> gameOverCollider;  // an arrow touching it ends the game; none: never
  float moveSpeed = -5;                              // fruit speed along their right axis, units per second; default -5
  std::vector<engine::Ref<engine::SceneObject>> objToSpwn;  // fruit templates; empty: no fruits, logged
  engine::Ref<engine::SceneObject> fruitSpawningPos; // where fruits appear; none: the game's position

  // Run-time state:
  float spawningInterval = StartInterval;  // seconds between two fruits
  bool isGameOver = false;                 // the game's own stop flag
  std::vector<engine::Ref<Arrow>> arrows;  // the arrows shot, in order

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void GameInit() override;

  // A tap: an arrow from the bow, in play only.
  void Shoot();
  void OnArrowCollisionWithFruit();
  void OnArrowCollisionWithOver();

 private:
  engine::Routine InitSpwaning();
  engine::Routine Moving(engine::Ref<engine::SceneObject> fruit);

  int upToken_ = 0;
};
