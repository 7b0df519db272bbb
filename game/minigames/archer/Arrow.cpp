/*
 * Flight and contact run apart and share hasCollided: ThrowDart moves the arrow each frame until
 * the flag is set, and Touched sets it on the first contact that counts, then tells the game.
 * Solid and trigger contacts both end in Touched, so the colliders can be of either kind.
 */
#include "game/minigames/archer/Arrow.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/archer/ArcherMinigame.h"

void Arrow::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, bowArrowAnim); }

void Arrow::Init(ArcherMinigame* game, engine::Vec3 target, float speed) {
  miniGameManager = game;
  // Cleared before the routine starts, as its loop runs only while this is false.
  hasCollided = false;
  self = GetComponent<engine::Rigidbody2D>();
  StartRoutine(ThrowDart(target, speed));
}

engine::Routine Arrow::ThrowDart(engine::Vec3 target, float speed) {
  engine::World& world = GetWorld();
  if (bowArrowAnim) bowArrowAnim->Play("anim1");
  while (!hasCollided) {
    // At speed 3 a 0.02 s frame covers 6% of the remaining way; the clamp keeps a long frame from
    // overshooting the target.
    const float share = std::clamp(static_cast<float>(world.DeltaTime()) * speed, 0.f, 1.f);
    const engine::Vec3 at = transform().Position();
    transform().SetPosition(at + (target - at) * share);
    co_await engine::WaitNextFrame();
  }
  co_await engine::WaitSeconds(BowRestSeconds);
  if (bowArrowAnim) bowArrowAnim->Play("anim0");
}

void Arrow::OnCollisionEnter(const engine::Collision2D& collision) {
  if (collision.collider) Touched(*collision.collider);
}

void Arrow::OnTriggerEnter(engine::Collider2D& other) { Touched(other); }

void Arrow::Touched(engine::Collider2D& other) {
  ArcherMinigame* game = miniGameManager.Get();
  if (hasCollided || !game) return;
  // Tested before the game's own object is let through, so this collider counts even if it sits on
  // that object.
  if (&other == game->gameOverCollider.Get()) {
    hasCollided = true;
    game->OnArrowCollisionWithOver();
    return;
  }
  engine::SceneObject& struck = other.Owner();
  if (&struck == &game->Owner()) return;  // the game's tap area
  // Two arrows in flight that touch neither score nor hold each other.
  if (const Arrow* arrow = struck.GetComponent<Arrow>(); arrow && arrow->Flying()) return;
  hasCollided = true;
  game->OnArrowCollisionWithFruit();
  Owner().SetParent(&struck);
  // Kinematic, so that forces no longer pull it off the object it now hangs on.
  if (self) self->SetBodyType(engine::BodyType2D::Kinematic);
}

ENGINE_REGISTER_TYPE(Arrow, "Arrow");
