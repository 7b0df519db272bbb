/*
 * Runs two flows that meet in the arrows: a routine that spawns fruits at a shrinking interval,
 * and a pointer-up handler that shoots. GameInit starts the spawner, and each fruit gets its own
 * Moving routine. Arrows report back through the two OnArrowCollision methods, which either score
 * and shorten the interval or set isGameOver. That flag ends spawning, shooting and scoring, while
 * fruits already under way travel on.
 */
#include "game/minigames/archer/ArcherMinigame.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "game/minigames/archer/Arrow.h"

void ArcherMinigame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, arrow);
  ENGINE_FIELD(v, targetPos);
  ENGINE_FIELD(v, arrowSpwnPos);
  ENGINE_FIELD(v, dartSpeed);
  ENGINE_FIELD(v, gameOverCollider);
  ENGINE_FIELD(v, moveSpeed);
  ENGINE_FIELD(v, objToSpwn);
  ENGINE_FIELD(v, fruitSpawningPos);
}

void ArcherMinigame::OnEnable() {
  MiniGame::OnEnable();
  engine::Ref<ArcherMinigame> self(this);
  upToken_ = GetWorld().System<engine::Input>().WorldPointerUp.Add([self](const engine::PointerEvent&) {
    // The handler holds a Ref and tests it, so a call after the game is gone does nothing.
    if (self) self->Shoot();
  });
}

void ArcherMinigame::OnDisable() {
  // Pairs with OnEnable: a subscription left behind would still shoot while disabled, and the next
  // enable would add a second shot per tap.
  GetWorld().System<engine::Input>().WorldPointerUp.Remove(upToken_);
  upToken_ = 0;
  MiniGame::OnDisable();
}

void ArcherMinigame::GameInit() {
  engine::Log& log = GetWorld().GetLog();
  spawningInterval = StartInterval;
  // Empty entries go first, so that the spawner picks only among templates that were set.
  std::erase_if(objToSpwn, [](const engine::Ref<engine::SceneObject>& fruit) { return !fruit; });
  if (objToSpwn.empty()) log.Errorf("Archer '{}' has no fruit templates; no fruit comes", MiniGameName);
  if (!arrow) log.Errorf("Archer '{}' has no arrow template; taps shoot nothing", MiniGameName);
  StartRoutine(InitSpwaning());
  FitTapAreaToView(true);  // a tap anywhere shoots; arrows fly through the tap area
  MiniGame::GameInit();
}

void ArcherMinigame::Shoot() {
  // Before play the tap is the tutorial's; after game over the result is paid.
  if (!PlayStarted() || isGameOver || !arrow) return;
  const engine::Vec3 from = arrowSpwnPos ? arrowSpwnPos->transform().Position() : transform().Position();
  // Without a target object the arrow heads for a point 100 units above its start.
  const engine::Vec3 to = targetPos ? targetPos->transform().Position() : from + engine::Vec3{0, 100, 0};
  engine::SceneObject* made = GetWorld().Instantiate(arrow->Owner(), &Owner(), from, engine::Quat::Identity());
  if (made) made->SetActive(true);  // the template may be a hidden object of the scene
  Arrow* shot = made ? made->GetComponent<Arrow>() : nullptr;
  if (!shot) return;
  shot->Init(this, to, dartSpeed);
  arrows.emplace_back(shot);
}

void ArcherMinigame::OnArrowCollisionWithFruit() {
  if (isGameOver) return;  // an arrow striking after the payout scores nothing
  GainScore(1);
  // The limit is tested before the step, not after: from 1.1 a step of 0.5 gives 0.6, and from
  // then on the interval stays.
  if (spawningInterval > LeastInterval) spawningInterval -= GetWorld().Rand().Range(0.f, MaxIntervalStep);
}

void ArcherMinigame::OnArrowCollisionWithOver() {
  if (isGameOver) return;
  isGameOver = true;
  SetGameOver(true);
}

engine::Routine ArcherMinigame::InitSpwaning() {
  engine::World& world = GetWorld();
  while (!isGameOver) {
    if (!objToSpwn.empty()) {
      const auto& fruit = objToSpwn[static_cast<size_t>(world.Rand().Range(0, static_cast<int>(objToSpwn.size())))];
      const engine::Vec3 at = fruitSpawningPos ? fruitSpawningPos->transform().Position() : transform().Position();
      if (engine::SceneObject* made = world.Instantiate(*fruit, fruit->Parent(), at, engine::Quat::Identity())) {
        made->SetActive(true);
        StartRoutine(Moving(made));
      }
    }
    // Read anew on each pass, so a hit shortens the waits that follow.
    co_await engine::WaitSeconds(spawningInterval);
  }
}

engine::Routine ArcherMinigame::Moving(engine::Ref<engine::SceneObject> fruit) {
  engine::World& world = GetWorld();
  for (double t = 0; t < FruitLifetime; t += world.DeltaTime()) {
    if (!fruit) co_return;
    engine::Transform& at = fruit->transform();
    // The direction is the fruit's own right axis, so a negative speed moves it the other way; at
    // -5 it covers about 74 units in 14.8 s.
    at.SetPosition(at.Position() + at.Right() * (moveSpeed * static_cast<float>(world.DeltaTime())));
    co_await engine::WaitNextFrame();
  }
  if (fruit) world.Destroy(fruit.Get(), FruitFadeSeconds);
}

ENGINE_REGISTER_TYPE(ArcherMinigame, "ArcherMinigame");
