/*
 * Launching and moving are separate routines: one loop creates coins, and each coin gets its own
 * mover. OnStart either begins at once, when play is already running, or waits for the game's init
 * callback; both ways meet in Begin, which lets only the first call through. The loop then sleeps,
 * draws side, height, speed and template, and hands the copy to its mover. Game over ends the
 * loop, but the movers do not test for it.
 */
#include "game/minigames/balldrop/BallDropFlyingCoinSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/minigames/common/MiniGame.h"

void BallDropFlyingCoinSpawner::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, initialDelayRange);
  ENGINE_FIELD(v, delayRange);
  ENGINE_FIELD(v, speedRange);
  ENGINE_FIELD(v, flyingCoins);
  ENGINE_FIELD(v, zPos);
}

void BallDropFlyingCoinSpawner::OnStart() {
  _miniGame = Owner().GetComponentInParent<MiniGame>(true);
  if (!_miniGame) return;
  // Coins fly only in play: not over the tutorial or the countdown.
  if (_miniGame->PlayStarted()) {
    Begin();
    return;
  }
  engine::Ref<BallDropFlyingCoinSpawner> self(this);
  initToken_ = _miniGame->GameInitCallBack.Add([self] {
    if (self) self->Begin();
  });
}

// A token of 0 stands for no subscription, which is the case when OnStart found play already
// running.
void BallDropFlyingCoinSpawner::OnDisable() {
  if (_miniGame && initToken_) _miniGame->GameInitCallBack.Remove(initToken_);
  initToken_ = 0;
}

void BallDropFlyingCoinSpawner::Begin() {
  if (started_) return;
  started_ = true;
  StartRoutine(_SpawnFlyingCoin());
}

engine::Routine BallDropFlyingCoinSpawner::_SpawnFlyingCoin() {
  engine::World& world = GetWorld();
  engine::Random& random = world.Rand();
  if (flyingCoins.empty()) {
    world.GetLog().Warningf("BallDropFlyingCoinSpawner {}: no coin templates; no coins fly", Owner().Name());
    co_return;
  }
  co_await engine::WaitSeconds(random.Range(initialDelayRange.x, initialDelayRange.y));
  // Game over is tested only after a wait has run out, so no coin starts once it is set.
  while (_miniGame && !_miniGame->IsGameOver()) {
    const int side = random.Range(0, 2);
    const float height = random.Range(0.3f, 1.f);
    const float speed = random.Range(speedRange.x, speedRange.y);
    const auto& templ = flyingCoins[static_cast<size_t>(random.Range(0, static_cast<int>(flyingCoins.size())))];
    if (engine::SceneObject* coin = templ ? world.Instantiate(*templ, &Owner()) : nullptr) {
      coin->SetActive(true);  // the templates may be hidden objects of the scene
      StartRoutine(_MoveFlyingCoin(coin, side, height, speed));
    }
    co_await engine::WaitSeconds(random.Range(delayRange.x, delayRange.y));
  }
}

engine::Routine BallDropFlyingCoinSpawner::_MoveFlyingCoin(engine::Ref<engine::SceneObject> coin, int side,
                                                           float height, float speed) {
  engine::World& world = GetWorld();
  // Position is kept as a share of the view's width: at speed 0.25 a coin needs 4 seconds to
  // cross, whatever the camera's size.
  float x = side == 0 ? 0.f : 1.f;
  const float step = side == 0 ? speed : -speed;
  while (coin) {
    engine::Camera* camera = _miniGame && _miniGame->Camera() ? _miniGame->Camera() : engine::Camera::Main(world);
    if (camera) {
      const engine::Vec3 at = camera->ViewportToWorldPoint({x, height, 0});
      coin->transform().SetPosition({at.x, at.y, zPos});
      engine::Vec3 local = coin->transform().LocalPosition();
      local.z = zPos;
      coin->transform().SetLocalPosition(local);
    }
    // The bounds are strict because a coin starts exactly on 0 or 1 and must survive its first
    // pass.
    if (x < 0 || x > 1) {
      world.Destroy(coin.Get());
      co_return;
    }
    co_await engine::WaitNextFrame();
    x += static_cast<float>(world.DeltaTime()) * step;
  }
}

ENGINE_REGISTER_TYPE(BallDropFlyingCoinSpawner, "BallDropFlyingCoinSpawner");
