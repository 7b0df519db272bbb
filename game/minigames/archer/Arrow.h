#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine
class ArcherMinigame;

// One arrow of archer: flies toward a fixed point, slowing as it nears it; on its first contact it
// either ends the game (the game-over collider) or sticks in what it struck (a fruit, or an arrow
// stuck in one) and scores. The game's tap area and arrows still in flight are passed through.
class Arrow : public engine::Component {
 public:
  static constexpr float BowRestSeconds = 0.5f;  // from the strike to the bow's rest state

  // Content fields (keys as named):
  engine::Ref<engine::Animator> bowArrowAnim;  // the bow: "anim1" shooting, "anim0" rest; none

  // Run-time state:
  engine::Ref<ArcherMinigame> miniGameManager;
  engine::Ref<engine::Rigidbody2D> self;
  bool hasCollided = false;  // the arrow has struck something

  void VisitFields(engine::FieldVisitor& v) override;
  void Init(ArcherMinigame* game, engine::Vec3 target, float speed);
  void OnCollisionEnter(const engine::Collision2D& collision) override;
  void OnTriggerEnter(engine::Collider2D& other) override;
  bool Flying() const { return !hasCollided; }

 private:
  engine::Routine ThrowDart(engine::Vec3 target, float speed);
  void Touched(engine::Collider2D& other);
};
