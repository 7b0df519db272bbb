#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class SceneObject;
}
class HillClimbCar;

// Hill climb: the player drives a two-wheeled car over an endless track of hill tiles. Tiles are
// laid ahead of the car and dropped behind it; a point comes every 2 s of play, each with a one in
// ten chance of a fuel pickup over a live tile. The game ends when the tank is empty, the car
// touches a "DeadEnd" collider, or the content calls OnCollisionWithGround.
class HillClimbMinigame : public MiniGame {
 public:
  static constexpr float ScoringInterval = 2;  // seconds of play per point
  static constexpr float LayAhead = 45;         // how far behind the car the track's lay point may fall
  static constexpr float PickupHeight = 5;      // pickups appear this far above their tile

  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> stage;  // tile templates, the first begins the track; empty: the game ends, logged
  engine::Ref<engine::SceneObject> life;  // the fuel pickup template; none: no pickups
  float tileLength = 20;                  // length of one tile along the track, world units; default 20
  float xSpawn = 0;                       // where the next tile is laid along the track; starts where it begins; default 0
  int numberOfTiles = 3;                  // the track holds this many tiles + 1, 0 or more; default 3
  engine::Ref<HillClimbCar> car;          // the car; none: the game ends, logged

  // Run-time state:
  std::vector<engine::Ref<engine::SceneObject>> activatedTiles;  // live tiles, oldest first
  bool gameStart = false;
  float scoringTime = 0;  // seconds since the last point

  void VisitFields(engine::FieldVisitor& v) override;
  void GameInit() override;
  void EndGame() override;
  void OnFrame() override;
  // "OnCollisionWithGround", for content that binds a contact to the end of the game.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Lays one tile of stage[index] at the lay point.
  void GeneratingTiles(size_t index);
  // Destroys the oldest tile.
  void DeletingTiles();
  // The scoring timer's step of one frame.
  void updatingScore();
  // One in ten: a pickup over a live tile drawn at random.
  void Generatinghealth();
  void OnCollisionWithGround();

 private:
  bool HasTiles() const;
};
