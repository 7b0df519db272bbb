/*
 * Launches a ball once play has begun and then corrects its motion on each physics step. The
 * launch can be triggered by the game's play-start callback or by the check in OnStart, whichever
 * comes first, and a flag lets only one through. From then on the body's velocity is bounded and
 * nudged off the axes until the bottom trigger reports the ball to the game.
 */
#include "game/minigames/brickbreaker/Arkanoid_Ball.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "game/minigames/brickbreaker/ArkanoidMiniGame.h"

void Arkanoid_Ball::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, maxSpeed);
  ENGINE_FIELD(v, minSpeed);
  ENGINE_FIELD(v, initialForce);
  ENGINE_FIELD(v, launchWithPlay);
}

void Arkanoid_Ball::OnCreate() {
  _rigidbody = GetComponent<engine::Rigidbody2D>();
  _arkanoidMiniGame = Owner().GetComponentInParent<ArkanoidMiniGame>(true);
}

void Arkanoid_Ball::OnEnable() {
  // Listening before any first frame: without a tutorial play starts on the game's first frame.
  if (!launchWithPlay || !_arkanoidMiniGame) return;
  engine::Ref<Arkanoid_Ball> self(this);
  playToken_ = _arkanoidMiniGame->GameInitCallBack.Add([self] {
    if (self) self->StartBallBounce();
  });
}

void Arkanoid_Ball::OnDisable() {
  if (_arkanoidMiniGame) _arkanoidMiniGame->GameInitCallBack.Remove(playToken_);
  playToken_ = 0;
}

void Arkanoid_Ball::OnStart() {
  if (_arkanoidMiniGame) _arkanoidMiniGame->Balls.emplace_back(this);
  // Covers a ball that starts after play has begun, when the callback may already have fired
  // without it.
  if (launchWithPlay && _arkanoidMiniGame && _arkanoidMiniGame->PlayStarted()) StartBallBounce();
}

void Arkanoid_Ball::StartBallBounce() {
  // Nothing in this class clears the flag, so a ball launches once in its life.
  if (launched_) return;
  launched_ = true;
  StartRoutine(Launch());
}

engine::Routine Arkanoid_Ball::Launch() {
  co_await engine::WaitNextFrame();
  if (!_rigidbody) co_return;
  _rigidbody->SetBodyType(engine::BodyType2D::Dynamic);
  const float slant = GetWorld().Rand().Range(-MaxSlant, MaxSlant);
  // With a slant of 0.6 and a force of 100 this pushes by (60, 100).
  _rigidbody->AddForce(engine::Vec2{slant, 1} * initialForce);
}

// Direction is kept and only length changes: with bounds 10 and 20, (3, 4) has speed 5 and becomes
// (6, 8). The zero test avoids dividing by a zero speed.
engine::Vec2 Arkanoid_Ball::Bounded(engine::Vec2 velocity, float least, float most) {
  const float speed = velocity.Length();
  if (speed > most) return velocity * (most / speed);
  if (speed > 0 && speed < least) return velocity * (least / speed);
  return velocity;
}

void Arkanoid_Ball::OnFixedStep() {
  if (!_rigidbody || _rigidbody->BodyType() != engine::BodyType2D::Dynamic) return;
  const engine::Vec2 velocity = Bounded(_rigidbody->Velocity(), minSpeed, maxSpeed);
  _rigidbody->SetVelocity(velocity);
  const engine::Vec2 direction = velocity.Normalized();
  // Kept from running flat or straight up and down for ever.
  if (std::abs(direction.y) < AxisLeast) _rigidbody->AddForce({0, direction.y < 0 ? -1.f : 1.f});
  // The push follows the sign the part already has, so it never turns the ball back; an exact zero
  // goes right. It comes after the bounding, so the next step bounds its effect.
  if (std::abs(direction.x) < AxisLeast) _rigidbody->AddForce({direction.x < 0 ? -1.f : 1.f, 0});
}

void Arkanoid_Ball::OnTriggerEnter(engine::Collider2D& other) {
  if (_arkanoidMiniGame && &other == _arkanoidMiniGame->bottomCollider2D.Get()) _arkanoidMiniGame->BallExited(this);
}

ENGINE_REGISTER_TYPE(Arkanoid_Ball, "Arkanoid_Ball");
