#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class SceneObject;
class Sprite;
struct PointerEvent;
}  // namespace engine
class CatRun_Cat;

// Cat run: the cat runs on top of a turning wheel and obstacles with a prize above them ride on
// the wheel toward it. A tap makes the cat jump; an obstacle ends the game, a prize scores. Every
// 5 points the wheel turns faster.
class CatRun : public MiniGame {
 public:
  static constexpr double FirstObstacleSeconds = 5;   // from play to the first obstacle
  static constexpr double ObstacleInterval = 1.7;     // between obstacles
  static constexpr double RemoverStartSeconds = 6;    // from play to the remover's first look
  static constexpr int MinStartSpeed = 70, MaxStartSpeed = 99;  // wheel degrees per second at play
  static constexpr int PointsPerSpeedUp = 5;
  static constexpr int MinSpeedUp = 1, MaxSpeedUp = 5;

  // Content fields (keys as named):
  engine::Ref<CatRun_Cat> Cat;                       // the cat; none: taps do nothing
  engine::Ref<engine::SceneObject> ObjSpawnPt;        // where obstacles appear on the wheel; none: the game's position
  engine::Ref<engine::SceneObject> Ring;              // the wheel; none: nothing turns, logged
  engine::Ref<engine::SceneObject> DestroyPt;         // obstacles reaching its collider go; none: they stay
  engine::Ref<engine::SceneObject> SpawnObject;       // the obstacle template (tagged "Obstacle"), first child the prize ("Point")
  std::vector<engine::Ref<engine::Sprite>> obstacleSprites;  // drawn per obstacle; empty: the template's, logged
  std::vector<engine::Ref<engine::Sprite>> prizeSprites;     // drawn per prize; empty: the template's, logged
  std::string jumpSFX;                                // the jump sound's key; resolved on creation
  std::string defaulJumpSFX = "around the wheel cat jump sound";  // its fallback key

  // Run-time state:
  std::vector<engine::Ref<engine::SceneObject>> Obstacles;  // on the wheel, oldest first
  int WheelSpeed = 50;  // degrees per second
  int points = 0;       // this play-through's points, pacing the speed-ups

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void GameInit() override;
  void EndGame() override;

  bool GameStart() const { return gameStart_; }
  void SetGameStart(bool on);
  // A tap: the cat jumps, unless it is in its jump already.
  void OnTap();
  void AddPoint();

 private:
  engine::Routine SpawnObjects();
  engine::Routine DestroyObject();
  void Spawn();

  bool gameStart_ = false;
  int upToken_ = 0;
};
