#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class Collider2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class Arkanoid_Ball;
class Arkanoid_NormalObstacle;

// The brick-breaker: a wall of coloured bricks (up to 9 rows of 15, some cells left out at random)
// fills the top of the view; the player moves a paddle with two hold buttons, and physics balls
// bounce between paddle, walls and bricks. Every brick broken scores; the game ends when the last
// ball has fallen through the bottom line. Clearing the wall does not end it.
class ArkanoidMiniGame : public MiniGame {
 public:
  // Content fields (keys as named):
  engine::Ref<Arkanoid_NormalObstacle> _normalObstacle;  // the brick template; none: no wall, logged
  engine::Ref<engine::SceneObject> Player;               // the paddle; none: nothing moves
  float playerSpeed = 1;                                 // paddle speed, units per second; default 1
  float spawnStartY = 6.5f;                              // world y of the top row's centre; default 6.5
  float percentToHide = 25;                              // chance in percent that a cell stays empty, 0..100; default 25
  engine::Ref<engine::SceneObject> obstaclesParent;      // the bricks' parent; none: the game
  bool allBricksRandomColor = false;                     // each brick its own colours, not one gradient
  engine::Ref<engine::SceneObject> brickDestroyEffect;   // the burst template, tinted like the brick; none
  int maxColumnsCount = 15;                              // grid columns; default 15
  int maxRowCount = 9;                                   // grid rows; default 9
  float distanceBetweenObstacles = 0.1f;                 // gap between bricks, world units; default 0.1
  engine::Ref<engine::Collider2D> bottomCollider2D;      // the floor line below the paddle (a trigger)
  bool animateObstacle = false;                          // bricks cycle their hue
  float obstacleAnimationSpeed = 2;                      // hue step of cycling bricks, degrees a frame; default 2

  // Run-time state:
  std::vector<engine::Ref<Arkanoid_Ball>> Balls;  // the balls in play
  std::vector<engine::Ref<Arkanoid_NormalObstacle>> bricks;  // the bricks made, broken ones gone
  bool moveLeft = false, moveRight = false;

  static constexpr float BurstSeconds = 1;  // a brick's burst goes after this

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void EndGame() override;

  // Builds the wall: cells left out at random, colours blended across it in reading order.
  void SpawnObstacles();
  // Where the brick of row i and column j stands: columns fill outward from the centre.
  engine::Vec2 BrickPlace(int row, int column, float halfWidth, float halfHeight) const;
  void BallExited(Arkanoid_Ball* ball);
  // A broken brick: its burst at the point in its colour, and a point.
  void BrickBroken(Arkanoid_NormalObstacle& brick, engine::Vec2 at);
  void LeftTouchDown() { moveLeft = true; }
  void LeftTouchUp() { moveLeft = false; }
  void RightTouchDown() { moveRight = true; }
  void RightTouchUp() { moveRight = false; }

 private:
  engine::Routine _Disco(engine::Ref<engine::SpriteRenderer> brick, bool randomInit);
  engine::Color RandomColor();
};
