/*
 * A ball hangs as a static body at a random spot until the game's init callback starts its toss
 * routine, which makes it dynamic after a delay. From then on the fixed step holds its speed
 * within bounds, and collisions decide the rest: the ground ends the game, the cat scores. Speed
 * bounds and hit count belong to the ball, while score and multiplier belong to the game it finds
 * among its parents.
 */
#include "game/minigames/balldrop/BallDrop_Ball.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/core/interaction/SoundManager.h"
#include "game/minigames/balldrop/BallDropMiniGame.h"

void BallDrop_Ball::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, maxSpeed);
  ENGINE_FIELD(v, minSpeed);
  ENGINE_FIELD(v, amountToIncrementSpeed);
  ENGINE_FIELD(v, clampSpeed);
  ENGINE_FIELD(v, ballBounceSFX);
  ENGINE_FIELD(v, defaultBallBounceSFX);
  ENGINE_FIELD(v, hitScore);
}

void BallDrop_Ball::OnCreate() {
  _ballDropMiniGame = Owner().GetComponentInParent<BallDropMiniGame>(true);
  _rigidbody = GetComponent<engine::Rigidbody2D>();
  if (_ballDropMiniGame && _ballDropMiniGame->Sfx())
    ballBounceSFX.key = _ballDropMiniGame->Sfx()->GetAudioKey(ballBounceSFX.key, defaultBallBounceSFX);
}

void BallDrop_Ball::OnStart() {
  engine::World& world = GetWorld();
  if (engine::Camera* camera = engine::Camera::Main(world)) {
    engine::Random& random = world.Rand();
    // The spot lies between 20% and 80% of the view's width and from 35% of its height up to the
    // top, clear of the side walls; the ball's z is kept.
    const engine::Vec3 at = camera->ViewportToWorldPoint({random.Range(0.2f, 0.8f), random.Range(0.35f, 1.f), 0});
    transform().SetPosition({at.x, at.y, transform().Position().z});
  }
  // A static body ignores gravity, so the ball stays where it was put until the toss.
  if (_rigidbody) _rigidbody->SetBodyType(engine::BodyType2D::Static);
  if (_ballDropMiniGame) {
    engine::Ref<BallDrop_Ball> self(this);
    initToken_ = _ballDropMiniGame->GameInitCallBack.Add([self] {
      if (self) self->StartBallBounce();
    });
    // Play may have begun before this ball's first frame (a scene without tutorial).
    if (_ballDropMiniGame->PlayStarted()) StartBallBounce();
  }
}

void BallDrop_Ball::OnDisable() {
  if (_ballDropMiniGame && initToken_) _ballDropMiniGame->GameInitCallBack.Remove(initToken_);
  initToken_ = 0;
}

void BallDrop_Ball::StartBallBounce() { StartRoutine(_StartBallBounce()); }

engine::Routine BallDrop_Ball::_StartBallBounce() {
  const float delay = _ballDropMiniGame ? _ballDropMiniGame->initialGameDelay : 1.5f;
  co_await engine::WaitSeconds(delay);
  if (!_rigidbody) co_return;
  // The body has to be dynamic before the force is added, since a static body does not respond to
  // forces.
  _rigidbody->SetBodyType(engine::BodyType2D::Dynamic);
  _rigidbody->AddForce({0, TossForce});
}

void BallDrop_Ball::OnFixedStep() {
  if (!clampSpeed || !_rigidbody || _rigidbody->BodyType() != engine::BodyType2D::Dynamic) return;
  const engine::Vec2 velocity = _rigidbody->Velocity();
  // Scaling the whole vector changes the speed but keeps the direction: with maxSpeed 20, a
  // velocity of (18, 24) has speed 30 and becomes (12, 16).
  const float speed = velocity.Length();
  if (speed > maxSpeed)
    _rigidbody->SetVelocity(velocity * (maxSpeed / speed));
  // A rising ball is left to gravity: raising its speed would keep it climbing for ever, never
  // turning at the top of its flight. The lower bound keeps a falling ball brisk.
  else if (speed < minSpeed && speed > 0 && velocity.y <= 0)
    _rigidbody->SetVelocity(velocity * (minSpeed / speed));
}

void BallDrop_Ball::OnCollisionEnter(const engine::Collision2D& collision) {
  BallDropMiniGame* game = _ballDropMiniGame.Get();
  // Contacts after game over are ignored, so a second ball landing does not end the game again and
  // late bounces do not score.
  if (!game || game->IsGameOver() || !collision.collider) return;
  if (collision.collider == game->groundCollider.Get()) {
    game->EndGame();
  } else if (collision.collider == game->catCollider.Get()) {
    HitCat();
  }
}

void BallDrop_Ball::HitCat() {
  BallDropMiniGame* game = _ballDropMiniGame.Get();
  if (!game) return;
  if (game->Sfx()) game->Sfx()->PlayOneShot(ballBounceSFX.key, 1);
  game->GainScore(hitScore);
  game->PlayCat(game->hitAnim);
  // Both bounds rise together, so the gap between them stays: 10 to 20 becomes 14 to 24 after one
  // hit with the default step of 4.
  maxSpeed += amountToIncrementSpeed;
  minSpeed += amountToIncrementSpeed;
  ++_hits;
  // Hits are counted per ball but the multiplier is shared, so two balls with five hits each raise
  // it twice. The score was added above, before this step, so the fifth hit does not yet use the
  // raised value.
  if (_hits % HitsPerMultiplierStep == 0 && game->_scoreMultiplier < MaxMultiplier)
    game->_scoreMultiplier += MultiplierStep;
}

ENGINE_REGISTER_TYPE(BallDrop_Ball, "BallDrop_Ball");
