/*
 * Moves a thrown dart toward a fixed target and settles its first contact. Init starts the flight
 * routine, which runs until a physics callback reaches Touched and hasCollided is set. Touched
 * then reports to the game and either destroys the dart or fixes it to what it met.
 */
#include "game/minigames/darts/Dart.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/darts/DartsMiniGame.h"

void Dart::Init(DartsMiniGame* game, engine::Vec3 target, float speed) {
  hasCollided = false;
  miniGameManager = game;
  self = GetComponent<engine::Rigidbody2D>();
  StartRoutine(ThrowDart(target, speed));
}

engine::Routine Dart::ThrowDart(engine::Vec3 target, float speed) {
  engine::World& world = GetWorld();
  while (!hasCollided) {
    // Each frame covers a share of the remaining way, so the dart slows as it nears: at speed 10,
    // a frame of 0.02 s covers a fifth. The clamp keeps a long frame from overshooting.
    const float share = std::clamp(static_cast<float>(world.DeltaTime()) * speed, 0.f, 1.f);
    const engine::Vec3 at = transform().Position();
    transform().SetPosition(at + (target - at) * share);
    co_await engine::WaitNextFrame();
  }
}

bool Dart::Stuck() const { return hasCollided && self && self->IsKinematic(); }

void Dart::OnCollisionEnter(const engine::Collision2D& collision) {
  if (collision.collider) Touched(collision.collider->Owner());
}

void Dart::OnTriggerEnter(engine::Collider2D& other) { Touched(other.Owner()); }

void Dart::Touched(engine::SceneObject& other) {
  // Only the first contact counts: a stuck dart that a flying one touches stays where it is.
  DartsMiniGame* game = miniGameManager.Get();
  if (hasCollided || (game && &other == &game->Owner())) return;  // the game's own collider is its tap area
  hasCollided = true;
  // A dart without a body counts as flying.
  const bool flying = !self || !self->IsKinematic();
  if (other.GetComponent<Dart>() && flying) {
    if (game) game->OnDartCollision();
    GetWorld().Destroy(&Owner());
    return;
  }
  if (game) game->OnBoardCollision();
  // As a child the dart turns with the board, and the kinematic body keeps forces from moving it
  // off.
  Owner().SetParent(&other);
  if (self) self->SetBodyType(engine::BodyType2D::Kinematic);
}

ENGINE_REGISTER_TYPE(Dart, "Dart");
