/*
 * Counts ball contacts against a brick and, at the last allowed one, reports the break to the game
 * before removing the brick's object.
 */
#include "game/minigames/brickbreaker/Arkanoid_NormalObstacle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/minigames/brickbreaker/ArkanoidMiniGame.h"
#include "game/minigames/brickbreaker/Arkanoid_Ball.h"

void Arkanoid_NormalObstacle::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, halfHeight);
  ENGINE_FIELD(v, halfWidth);
  ENGINE_FIELD(v, maxHits);
}

void Arkanoid_NormalObstacle::OnCollisionEnter(const engine::Collision2D& collision) {
  if (!collision.collider || !collision.collider->Owner().GetComponent<Arkanoid_Ball>()) return;
  // A collision without contact points counts too, placed at the brick's own position.
  Hit(collision.contacts.empty() ? engine::Vec2{transform().Position().x, transform().Position().y}
                                 : collision.contacts.front().point);
}

void Arkanoid_NormalObstacle::Hit(engine::Vec2 at) {
  if (broken_) return;
  // With maxHits 2 the first hit leaves 1 and the second breaks; 0 or less breaks on the first.
  if (++currentHits >= maxHits) Destroy(at);
}

void Arkanoid_NormalObstacle::Destroy(engine::Vec2 at) {
  // Raised first, so a second ball touching the brick before it is gone scores nothing.
  broken_ = true;
  if (_arkanoidMiniGame) _arkanoidMiniGame->BrickBroken(*this, at);
  GetWorld().Destroy(&Owner());
}

ENGINE_REGISTER_TYPE(Arkanoid_NormalObstacle, "Arkanoid_NormalObstacle");
