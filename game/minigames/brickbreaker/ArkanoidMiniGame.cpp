/*
 * Builds the brick wall, moves the player and keeps the lists of balls and bricks in play.
 * SpawnObstacles fills the brick list at start, and BrickBroken takes a brick out, shows a burst
 * in its colour and scores. BallExited takes a ball out and ends the game when none is left. Touch
 * messages arrive by name, and OnFixedStep turns the direction flags into movement.
 */
#include "game/minigames/brickbreaker/ArkanoidMiniGame.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/ColorHsv.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/brickbreaker/Arkanoid_Ball.h"
#include "game/minigames/brickbreaker/Arkanoid_NormalObstacle.h"

void ArkanoidMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, _normalObstacle);
  ENGINE_FIELD(v, Player);
  ENGINE_FIELD(v, playerSpeed);
  ENGINE_FIELD(v, spawnStartY);
  ENGINE_FIELD(v, percentToHide);
  ENGINE_FIELD(v, obstaclesParent);
  ENGINE_FIELD(v, allBricksRandomColor);
  ENGINE_FIELD(v, brickDestroyEffect);
  ENGINE_FIELD(v, maxColumnsCount);
  ENGINE_FIELD(v, maxRowCount);
  ENGINE_FIELD(v, distanceBetweenObstacles);
  ENGINE_FIELD(v, bottomCollider2D);
  ENGINE_FIELD(v, animateObstacle);
  ENGINE_FIELD(v, obstacleAnimationSpeed);
}

void ArkanoidMiniGame::OnCreate() {
  MiniGame::OnCreate();
  Balls.clear();
}

void ArkanoidMiniGame::OnStart() {
  MiniGame::OnStart();
  SpawnObstacles();  // the wall stands during the tutorial
}

// Returns false for an unknown name, so that the caller can tell it was not handled.
bool ArkanoidMiniGame::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "LeftTouchDown") LeftTouchDown();
  else if (name == "LeftTouchUp") LeftTouchUp();
  else if (name == "RightTouchDown") RightTouchDown();
  else if (name == "RightTouchUp") RightTouchUp();
  else return false;
  return true;
}

void ArkanoidMiniGame::EndGame() { SetGameOver(true); }

// The lower bounds on s and v keep out colours that are nearly grey or black.
engine::Color ArkanoidMiniGame::RandomColor() {
  engine::Random& random = GetWorld().Rand();
  const float h = random.Range(0.f, 1.f), s = random.Range(0.4f, 1.f), v = random.Range(0.6f, 1.f);
  return engine::FromHsv(h, s, v);
}

engine::Vec2 ArkanoidMiniGame::BrickPlace(int row, int column, float halfWidth, float halfHeight) const {
  // With halfWidth 1 and a gap of 0.5 a step is 2.5, so columns 0 to 4 stand at 0, 2.5, -2.5, 5
  // and -5. An even count puts one more brick on the positive side.
  const float step = 2 * halfWidth + distanceBetweenObstacles;
  // 0, then one step right, one left, two right, two left...
  const float x = column % 2 == 1 ? static_cast<float>((column + 1) / 2) * step : -static_cast<float>(column / 2) * step;
  return {x, spawnStartY - static_cast<float>(row) * (2 * halfHeight + distanceBetweenObstacles)};
}

void ArkanoidMiniGame::SpawnObstacles() {
  engine::World& world = GetWorld();
  engine::Log& log = world.GetLog();
  if (!_normalObstacle) {
    log.Errorf("Brick-breaker '{}' has no brick template; no wall is built", MiniGameName);
    return;
  }
  // Written as a negation so that NaN is caught too, as its comparisons with numbers are false; it
  // becomes 25, while 120 becomes 100.
  if (!(percentToHide >= 0 && percentToHide <= 100)) {
    const float kept = std::isnan(percentToHide) ? 25.f : std::clamp(percentToHide, 0.f, 100.f);
    log.Warningf("Brick-breaker '{}': percentToHide {} is outside 0 to 100; {} is used", MiniGameName, percentToHide, kept);
    percentToHide = kept;
  }
  engine::Random& random = world.Rand();
  engine::Color start = RandomColor(), end = RandomColor();
  engine::SceneObject* parent = obstaclesParent ? obstaclesParent.Get() : &Owner();
  const int rows = std::max(0, maxRowCount), columns = std::max(0, maxColumnsCount);
  const float cells = static_cast<float>(rows * columns);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      // At 25 the draws 0 to 24 leave a gap; at 0 no draw does.
      if (static_cast<float>(random.Range(0, 100)) < percentToHide) continue;
      engine::SceneObject* made = world.Instantiate(_normalObstacle->Owner(), parent);
      if (!made) continue;
      made->SetName(fmt::format("{}_{}_{}", _normalObstacle->Owner().Name(), i, j));
      made->SetActive(true);
      auto* brick = made->GetComponent<Arkanoid_NormalObstacle>();
      brick->_arkanoidMiniGame = this;
      if (brick->maxHits < 1) {
        log.Warningf("Brick-breaker '{}': maxHits {} is below 1; 1 is used", MiniGameName, brick->maxHits);
        brick->maxHits = 1;
      }
      // A fresh pair for each brick; otherwise the pair drawn above spans the whole wall as one
      // gradient.
      if (allBricksRandomColor) {
        start = RandomColor();
        end = RandomColor();
      }
      if (auto* look = made->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        // The place in the grid sets the colour, so gaps do not shift it. With 4 rows of 5, row 1
        // column 2 gives 7 / 20 = 0.35 and the last brick 0.95. With no cells the loops do not
        // run, so nothing is divided by zero.
        const float t = std::clamp(static_cast<float>(j + i * columns) / cells, 0.f, 1.f);
        look->SetColor(engine::Color::Lerp(start, end, t));
        if (animateObstacle) StartRoutine(_Disco(look, false));
      }
      const engine::Vec2 at = BrickPlace(i, j, brick->halfWidth, brick->halfHeight);
      made->transform().SetPosition({at.x, at.y, 0});
      bricks.emplace_back(brick);
    }
  }
}

// Keeps only the hue of the brick's colour and turns it by obstacleAnimationSpeed degrees each
// frame, at fixed saturation and brightness. The Ref goes empty when the brick is destroyed, which
// ends the loop.
engine::Routine ArkanoidMiniGame::_Disco(engine::Ref<engine::SpriteRenderer> brick, bool randomInit) {
  engine::World& world = GetWorld();
  float hue = randomInit ? static_cast<float>(world.Rand().Range(0, 360))
                         : (brick ? engine::ToHsv(brick->GetColor()).h * 360 : 0.f);
  while (brick) {
    brick->SetColor(engine::FromHsv(hue / 360, 0.5f, 1));
    // Wraps at a full turn: 355 plus 10 gives 5.
    hue = std::fmod(hue + obstacleAnimationSpeed, 360.f);
    co_await engine::WaitNextFrame();
  }
}

void ArkanoidMiniGame::OnFixedStep() {
  // Both directions held cancel out, the same as none.
  if (!Player || moveLeft == moveRight) return;
  const float step = static_cast<float>(GetWorld().FixedDeltaTime()) * playerSpeed;
  engine::Vec3 at = Player->transform().Position();
  at.x += moveLeft ? -step : step;
  Player->transform().SetPosition(at);
}

void ArkanoidMiniGame::BallExited(Arkanoid_Ball* ball) {
  // Emptied refs go too, so a ball destroyed elsewhere does not hold off the end of the game.
  std::erase_if(Balls, [ball](const engine::Ref<Arkanoid_Ball>& b) { return !b || b.Get() == ball; });
  if (Balls.empty()) EndGame();
}

void ArkanoidMiniGame::BrickBroken(Arkanoid_NormalObstacle& brick, engine::Vec2 at) {
  std::erase_if(bricks, [&brick](const engine::Ref<Arkanoid_NormalObstacle>& b) { return !b || b.Get() == &brick; });
  // Read from the brick at this moment, so the burst matches even an animated colour.
  const auto* look = brick.Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
  const engine::Color color = look ? look->GetColor() : engine::Color::White();
  if (brickDestroyEffect) {
    engine::World& world = GetWorld();
    if (engine::SceneObject* burst =
            world.Instantiate(*brickDestroyEffect, brickDestroyEffect->Parent(), {at.x, at.y, 0}, engine::Quat::Identity())) {
      burst->SetActive(true);
      for (auto* particles : burst->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->startColor = color;
      for (auto* piece : burst->GetComponentsInChildren<engine::SpriteRenderer>(true)) piece->SetColor(color);
      world.Destroy(burst, BurstSeconds);
    }
  }
  // A brick broken after game over still bursts but scores nothing.
  if (!IsGameOver()) GainScore(1);
}

ENGINE_REGISTER_TYPE(ArkanoidMiniGame, "ArkanoidMiniGame");
