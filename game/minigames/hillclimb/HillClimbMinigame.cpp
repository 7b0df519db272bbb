/*
 * Builds the track, moves it along with the car, and runs the score and pickups. GameInit checks
 * the content, releases the car and lays the opening tiles; only then does gameStart let OnFrame
 * work. xSpawn is the shared lay point: GeneratingTiles advances it and OnFrame compares the car
 * with it. activatedTiles keeps laying order, so DeletingTiles takes the front and
 * Generatinghealth draws from the whole list.
 */
#include "game/minigames/hillclimb/HillClimbMinigame.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/minigames/hillclimb/HillClimbCar.h"

void HillClimbMinigame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, stage);
  ENGINE_FIELD(v, life);
  ENGINE_FIELD(v, tileLength);
  ENGINE_FIELD(v, xSpawn);
  ENGINE_FIELD(v, numberOfTiles);
  ENGINE_FIELD(v, car);
}

bool HillClimbMinigame::HasTiles() const {
  return std::any_of(stage.begin(), stage.end(), [](const auto& tile) { return static_cast<bool>(tile); });
}

void HillClimbMinigame::GameInit() {
  engine::Log& log = GetWorld().GetLog();
  if (!car) {
    log.Errorf("Hill climb '{}' has no car; the game ends", MiniGameName);
    EndGame();
    return;
  }
  // The opening track is laid from template 0 alone, so that entry must be set even when later
  // ones are. Returning here leaves gameStart false, and OnFrame stays idle.
  if (!HasTiles() || !stage[0]) {
    log.Errorf("Hill climb '{}' has no first track tile; the game ends", MiniGameName);
    EndGame();
    return;
  }
  if (numberOfTiles < 0) {
    log.Warningf("Hill climb '{}': numberOfTiles {} is below 0; 0 is used", MiniGameName, numberOfTiles);
    numberOfTiles = 0;
  }
  car->init();
  // The loop includes its upper bound: with 3 and a length of 20, four tiles lie at 0, 20, 40 and
  // 60, and xSpawn ends at 80.
  for (int i = 0; i <= numberOfTiles; ++i) GeneratingTiles(0);
  gameStart = true;
  MiniGame::GameInit();
}

void HillClimbMinigame::EndGame() { SetGameOver(true); }

void HillClimbMinigame::GeneratingTiles(size_t index) {
  if (index >= stage.size() || !stage[index]) return;
  // The lay point is measured from the world origin along this object's right direction; the
  // object's own position plays no part.
  const engine::Vec3 at = transform().Right().Normalized() * xSpawn;
  engine::SceneObject* tile = GetWorld().Instantiate(*stage[index], nullptr, at, engine::Quat::Identity());
  xSpawn += tileLength;
  if (!tile) return;
  tile->SetActive(true);  // the templates may be hidden objects of the scene
  activatedTiles.emplace_back(tile);
}

void HillClimbMinigame::DeletingTiles() {
  if (activatedTiles.empty()) return;
  // A tile already destroyed elsewhere leaves an empty reference, which is still removed from the
  // list.
  if (activatedTiles.front()) GetWorld().Destroy(activatedTiles.front().Get());
  activatedTiles.erase(activatedTiles.begin());
}

void HillClimbMinigame::OnFrame() {
  if (!gameStart) return;
  // With the defaults and xSpawn at 80, a tile is laid once the car passes x 65 (65 - 45 = 80 -
  // 60); the next follows past 85.
  if (car && car->transform().Position().x - LayAhead > xSpawn - tileLength * static_cast<float>(numberOfTiles)) {
    // A template left empty in the list lays nothing; the track then waits for the next frame's draw.
    const size_t before = activatedTiles.size();
    GeneratingTiles(static_cast<size_t>(GetWorld().Rand().Range(0, static_cast<int>(stage.size()))));
    if (activatedTiles.size() > before) DeletingTiles();
  }
  if (!IsGameOver()) updatingScore();
}

void HillClimbMinigame::updatingScore() {
  // The timer is tested before it is advanced, and it restarts from 0, so the excess over the
  // interval is not carried into the next point.
  if (scoringTime > ScoringInterval) {
    GainScore(1);
    Generatinghealth();
    scoringTime = 0;
  } else {
    scoringTime += static_cast<float>(GetWorld().DeltaTime());
  }
}

void HillClimbMinigame::Generatinghealth() {
  engine::World& world = GetWorld();
  // The check for live tiles keeps the second draw's range from being empty.
  if (world.Rand().Range(0, 10) != 5 || !life || activatedTiles.empty()) return;
  const auto& tile = activatedTiles[static_cast<size_t>(world.Rand().Range(0, static_cast<int>(activatedTiles.size())))];
  if (!tile) return;
  const engine::Vec3 at = tile->transform().Position() + engine::Vec3{0, PickupHeight, 0};
  if (engine::SceneObject* pickup = world.Instantiate(*life, nullptr, at, engine::Quat::Identity()))
    pickup->SetActive(true);
}

void HillClimbMinigame::OnCollisionWithGround() { EndGame(); }

bool HillClimbMinigame::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "OnCollisionWithGround") {
    OnCollisionWithGround();
    return true;
  }
  return MiniGame::OnMessage(name, arg);
}

ENGINE_REGISTER_TYPE(HillClimbMinigame, "HillClimbMinigame");
