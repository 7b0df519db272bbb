// CPU cost of the mini-games: one frame of each shipped game scene at its busiest, in play after
// its countdown. Ball drop: eight balls bouncing off a cat as wide as the floor, a coin flying.
// Darts: a turning board holding 14 darts. Hill climb: the car driving on full throttle along the
// endless track, tiles laid ahead and dropped behind. Floor (see FloorTimer.h): Box2D alone stepping
// a copy of the scene's bodies and joints (Box2DMirror.h) as many fixed steps as the frames take:
// the physics is what such a frame must do at least, and Box2D's own step is its least cost.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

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
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/archer/ArcherMinigame.h"
#include "game/minigames/archer/Arrow.h"
#include "game/minigames/brickbreaker/ArkanoidMiniGame.h"
#include "game/minigames/brickbreaker/Arkanoid_Ball.h"
#include "game/minigames/brickbreaker/Arkanoid_NormalObstacle.h"
#include "game/minigames/catrun/CatRun.h"
#include "game/minigames/combinepixel/CombinePixel.h"
#include "game/minigames/combinepixel/CombinePixel_Option.h"
#include "game/minigames/whackamole/Mouse_Hole.h"
#include "game/minigames/whackamole/WhackMoleMiniGame.h"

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

// The colliders of a game scene copied into a bare Box2D world, one body each where the collider
// stands (static, or moving as its rigid body does), its box or circle and material, sensors for
// triggers.
class RawScene {
 public:
  explicit RawScene(engine::World& world) : world_(b2Vec2(0, -9.81f)) {
    for (engine::Collider2D* collider : world.FindObjectsOfType<engine::Collider2D>()) {
      b2BodyDef def;
      const engine::Vec3 at = collider->transform().Position();
      def.position.Set(at.x + collider->Offset().x, at.y + collider->Offset().y);
      if (engine::Rigidbody2D* body = collider->AttachedRigidbody()) {
        def.type = body->IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
        def.linearVelocity.Set(body->Velocity().x, body->Velocity().y);
        def.gravityScale = body->GravityScale();
        def.fixedRotation = body->FreezeRotation();
      }
      b2FixtureDef fixture;
      fixture.isSensor = collider->IsTrigger();
      fixture.density = 1;
      fixture.friction = collider->Friction();
      fixture.restitution = collider->Bounciness();
      b2PolygonShape box;
      b2CircleShape circle;
      if (auto* b = dynamic_cast<engine::BoxCollider2D*>(collider)) {
        box.SetAsBox(std::max(b->Size().x / 2, 0.01f), std::max(b->Size().y / 2, 0.01f));
        fixture.shape = &box;
      } else if (auto* c = dynamic_cast<engine::CircleCollider2D*>(collider)) {
        circle.m_radius = c->Radius();
        fixture.shape = &circle;
      } else {
        continue;
      }
      world_.CreateBody(&def)->CreateFixture(&fixture);
      ++bodies_;
    }
  }
  void Step(float seconds) { world_.Step(seconds, 8, 3); }
  int Bodies() const { return bodies_; }

 private:
  b2World world_;
  int bodies_ = 0;
};

// Times frames of the scene beside one step of the same world in bare Box2D: whatever else a frame
// does, it cannot do less than step the physics of what it holds. `untimed` runs between frames.
void TimeFramesOverRawStep(benchmark::State& state, GameScene& scene, const std::function<void()>& untimed = {}) {
  RawScene raw(*scene.world);
  const auto step = static_cast<float>(scene.world->FixedDeltaTime());
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] { scene.world->Step(); });
    timer.Floor([&] { raw.Step(step); });
    if (untimed) untimed();
  }
  timer.Report();
  state.counters["bodies"] = raw.Bodies();
}

// Whack-a-mole with a mole up in every hole: the spawner finds no free hole each frame.
void BM_WhackMoleFrame(benchmark::State& state) {
  GameScene scene("Whack-A-Mole");
  auto* game = dynamic_cast<WhackMoleMiniGame*>(scene.game);
  if (!game || game->holes.empty() || game->moleSprite.empty())
    return state.SkipWithError("the whack-a-mole scene is not as shipped");
  game->GameTime = 1e6f;
  game->updownTime = 1e6f;  // a mole that rises stays up
  auto molesUp = [game] {
    int up = 0;
    for (const auto& hole : game->holes) up += hole->activated ? 1 : 0;
    return up;
  };
  for (int i = 0; i < 600 && molesUp() < static_cast<int>(game->holes.size()); ++i) {
    for (const auto& hole : game->holes) hole->Activate(game->moleSprite.front(), game->updownTime);
    scene.Frames(1);
  }
  if (molesUp() < static_cast<int>(game->holes.size())) return state.SkipWithError("a hole stays free");
  TimeFramesOverRawStep(state, scene);
  state.counters["moles_up"] = molesUp();
}
BENCHMARK(BM_WhackMoleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Archer with 10 arrows and 6 fruits: the fruits crawl across the middle, 10 arrows stuck in them
// (struck by hand, as the shots would), none in flight.
void BM_ArcherFrame(benchmark::State& state) {
  GameScene scene("Archer");
  auto* game = dynamic_cast<ArcherMinigame*>(scene.game);
  if (!game || game->objToSpwn.empty() || !game->arrow) return state.SkipWithError("the archer scene is not as shipped");
  game->moveSpeed = -0.01f;
  std::vector<engine::SceneObject*> fruits;
  for (int i = 0; i < 6; ++i) {
    const auto& fruit = game->objToSpwn[static_cast<size_t>(i) % game->objToSpwn.size()];
    engine::SceneObject* made = scene.world->Instantiate(*fruit, fruit->Parent(),
                                                         {static_cast<float>(i) * 2.5f - 6, 1.5f, 0}, engine::Quat::Identity());
    made->SetActive(true);
    fruits.push_back(made);
  }
  for (int i = 0; i < 10; ++i) {
    game->Shoot();
    Arrow* arrow = game->arrows.back();
    engine::Collision2D contact;
    contact.collider = fruits[static_cast<size_t>(i) % fruits.size()]->GetComponent<engine::Collider2D>();
    arrow->OnCollisionEnter(contact);
  }
  scene.Frames(2);
  if (game->IsGameOver()) return state.SkipWithError("an arrow reached the line");
  TimeFramesOverRawStep(state, scene);
  state.counters["arrows"] = static_cast<double>(game->arrows.size());
}
BENCHMARK(BM_ArcherFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One combine-pixel deal with three pattern screens and four options. Floor: the deal's markers
// alone in plain C++: the cells drawn by shuffling the nine, a marker record (place and colour) per
// cell of the same count, nothing judged, drawn or kept in a scene; a deal cannot place less.
void BM_CombinePixelDeal(benchmark::State& state) {
  GameScene scene("CombinePixel");
  auto* game = dynamic_cast<CombinePixel*>(scene.game);
  if (!game || game->patterns.size() != 2 || game->options.size() != 4)
    return state.SkipWithError("the combine-pixel scene is not as shipped");
  // A third pattern screen, a copy of the second, as the game allows.
  engine::SceneObject& second = game->patterns[1]->Owner();
  auto* screen = scene.world->Instantiate(second, second.Parent())->GetComponent<CombinePixel_Screen>();
  screen->Init(game);
  game->patterns.emplace_back(screen);
  struct Marker {
    float x, y, z;
    float r, g, b, a;
  };
  std::vector<Marker> markers;
  std::mt19937 random(1);
  std::array<int, 9> cells{0, 1, 2, 3, 4, 5, 6, 7, 8};
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] { game->SetupGame(); });
    size_t count = 0;
    for (const auto& s : game->patterns) count += s->disabled.size();
    for (const auto& o : game->options) count += o->disabled.size();
    timer.Floor([&] {
      markers.clear();
      for (size_t placed = 0; placed < count; placed += cells.size()) {
        std::shuffle(cells.begin(), cells.end(), random);
        for (size_t i = 0; i < cells.size() && placed + i < count; ++i)
          markers.push_back({static_cast<float>(cells[i] % 3), static_cast<float>(cells[i] / 3), -1, 0.75f, 0.75f, 1, 1});
      }
      benchmark::DoNotOptimize(markers.data());
    });
  }
  timer.Report();
  state.counters["answer_cells"] = static_cast<double>(game->answer.size());
}
BENCHMARK(BM_CombinePixelDeal)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The brick-breaker with the full 135-cell wall and three balls bouncing; the bricks take the hits
// without breaking and the paddle is as wide as the floor, so the frame stays the same.
void BM_BrickBreakerFrame(benchmark::State& state) {
  GameScene scene("BrickBreaker");
  auto* game = dynamic_cast<ArkanoidMiniGame*>(scene.game);
  if (!game || !game->Player || game->Balls.empty()) return state.SkipWithError("the brick-breaker scene is not as shipped");
  for (const auto& brick : game->bricks) scene.world->DestroyNow(&brick->Owner());
  game->bricks.clear();
  game->percentToHide = 0;
  game->SpawnObstacles();
  for (const auto& brick : game->bricks) brick->maxHits = 1 << 30;
  game->Player->transform().SetLocalScale({6, 1, 1});
  Arkanoid_Ball& first = *game->Balls.front();
  for (int i = 1; i < 3; ++i) {
    engine::SceneObject* copy = scene.world->Instantiate(first.Owner(), first.Owner().Parent(),
                                                         {static_cast<float>(i) * 2 - 3, -3, 0}, engine::Quat::Identity());
    copy->GetComponent<Arkanoid_Ball>()->StartBallBounce();
  }
  scene.Frames(3 * 60);
  if (game->IsGameOver() || game->Balls.size() != 3) return state.SkipWithError("a ball fell out");
  TimeFramesOverRawStep(state, scene);
  state.counters["bricks"] = static_cast<double>(game->bricks.size());
}
BENCHMARK(BM_BrickBreakerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Cat run with 10 obstacles on the wheel. The wheel turns backward, slowly, so the obstacles drift
// away from the cat, 10 degrees apart; the newest beyond ten are taken off between frames.
void BM_CatRunFrame(benchmark::State& state) {
  GameScene scene("CatRun");
  auto* game = dynamic_cast<CatRun*>(scene.game);
  if (!game || !game->Ring || !game->SpawnObject) return state.SkipWithError("the cat-run scene is not as shipped");
  game->WheelSpeed = -6;
  scene.Frames(static_cast<int>((CatRun::FirstObstacleSeconds + 9 * CatRun::ObstacleInterval + 0.5) * 60));
  if (game->IsGameOver() || game->Obstacles.size() != 10) return state.SkipWithError("the wheel does not hold 10 obstacles");
  TimeFramesOverRawStep(state, scene, [&] {
    while (game->Obstacles.size() > 10) {
      scene.world->DestroyNow(game->Obstacles.back().Get());
      game->Obstacles.pop_back();
    }
  });
  state.counters["obstacles"] = static_cast<double>(game->Obstacles.size());
}
BENCHMARK(BM_CatRunFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
