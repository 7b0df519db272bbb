// CPU cost of the mini-games: one frame of each shipped game scene at its busiest, in play after
// its countdown. Ball drop: eight balls bouncing off a cat as wide as the floor, a coin flying.
// Darts: a turning board holding 14 darts. Hill climb: the car driving on full throttle along the
// endless track, tiles laid ahead and dropped behind. Floor (see FloorTimer.h): Box2D alone stepping
// a copy of the scene's bodies and joints (Box2DMirror.h) as many fixed steps as the frames take:
// the physics is what such a frame must do at least, and Box2D's own step is its least cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "Box2DMirror.h"
#include "FloorTimer.h"
#include "app/lib/ContentStart.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "game/minigames/balldrop/BallDropMiniGame.h"
#include "game/minigames/balldrop/BallDropFlyingCoinSpawner.h"
#include "game/minigames/balldrop/BallDrop_Ball.h"
#include "game/minigames/common/MiniGame.h"
#include "game/minigames/darts/DartsMiniGame.h"
#include "game/minigames/hillclimb/HillClimbCar.h"
#include "game/minigames/hillclimb/HillClimbMinigame.h"

namespace {

// A shipped game scene loaded on its own, its play button pressed and its countdown over.
struct GameScene {
  std::unique_ptr<engine::World> world;
  MiniGame* game = nullptr;

  explicit GameScene(std::string_view name) {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    runner::LoadContentBundles(*world);
    auto op = world->LoadSceneAsync(name, engine::LoadMode::Single);
    for (int i = 0; i < 600 && !op->IsDone(); ++i) world->Step();
    world->StepFrames(2);
    auto games = world->FindObjectsOfType<MiniGame>();
    game = games.empty() ? nullptr : games.front();
    if (game && game->playBtn) game->playBtn->Click();
    world->StepFrames(4 * 60);
    if (game && !game->PlayStarted()) game = nullptr;
  }
  void Frames(int n) { world->StepFrames(n); }
};

// Times frames of the scene beside Box2D stepping a copy of its bodies the same fixed steps.
void TimeFrames(benchmark::State& state, GameScene& scene) {
  bench::Box2DMirror mirror(scene.world->System<engine::Physics2D>().Box2DWorld());
  const double frame = 1.0 / scene.world->TargetFrameRate(), step = scene.world->FixedDeltaTime();
  double due = 0;
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] { scene.world->Step(); });
    timer.Floor([&] {
      for (due += frame; due >= step; due -= step) mirror.Step(static_cast<float>(step));
    });
  }
  timer.Report();
  state.counters["bodies"] = mirror.BodyCount();
}

void BM_BallDropFrame(benchmark::State& state) {
  GameScene scene("BallDrop");
  auto* game = dynamic_cast<BallDropMiniGame*>(scene.game);
  auto balls = scene.world->FindObjectsOfType<BallDrop_Ball>();
  if (!game || !game->catCollider || balls.empty()) return state.SkipWithError("the ball-drop scene is not as shipped");
  // A cat as wide as the floor keeps every ball up, so the game never ends.
  game->catCollider->Owner().transform().SetLocalScale({18, 1, 1});
  for (int i = 1; i < 8; ++i)
    scene.world->Instantiate(balls.front()->Owner(), balls.front()->Owner().Parent(),
                             {static_cast<float>(i) * 2 - 8, 3, 0}, engine::Quat::Identity());
  auto spawners = scene.world->FindObjectsOfType<BallDropFlyingCoinSpawner>();
  if (!spawners.empty()) spawners.front()->delayRange = {0.5f, 0.5f};
  scene.Frames(10 * 60);
  if (game->IsGameOver()) return state.SkipWithError("a ball reached the ground");
  TimeFrames(state, scene);
  state.counters["balls"] = static_cast<double>(scene.world->FindObjectsOfType<BallDrop_Ball>().size());
}
BENCHMARK(BM_BallDropFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DartsFrame(benchmark::State& state) {
  GameScene scene("Darts");
  auto* game = dynamic_cast<DartsMiniGame*>(scene.game);
  if (!game || !game->dartBoard) return state.SkipWithError("the darts scene is not as shipped");
  game->maxDarts = 1000;  // no clear
  // Darts 20 frames apart (each sticks before the next flies) stick 15 degrees apart, all within the
  // board's first 5 s in one direction.
  game->boardSpeed = 45;
  for (int i = 0; i < 14 && !game->IsGameOver(); ++i) {
    game->Throw();
    scene.Frames(20);
  }
  scene.Frames(60);
  if (game->IsGameOver()) return state.SkipWithError("a dart hit another");
  TimeFrames(state, scene);
  state.counters["darts"] = static_cast<double>(game->OnBoardDarts.size());
}
BENCHMARK(BM_DartsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HillClimbFrame(benchmark::State& state) {
  GameScene scene("HillClimb");
  auto* game = dynamic_cast<HillClimbMinigame*>(scene.game);
  if (!game || !game->car) return state.SkipWithError("the hill-climb scene is not as shipped");
  HillClimbCar& car = *game->car;
  car.Gas = 1e6f;  // the tank never runs dry
  car.Moving = true;
  car.speed = -car.maxspeed;
  scene.Frames(5 * 60);
  if (game->IsGameOver()) return state.SkipWithError("the car reached a dead end");
  TimeFrames(state, scene);
  state.counters["tiles"] = static_cast<double>(game->activatedTiles.size());
}
BENCHMARK(BM_HillClimbFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
