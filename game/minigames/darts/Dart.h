#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace engine {
class Rigidbody2D;
}
class DartsMiniGame;

// One dart: flies toward the point where the board's centre was at the throw, and on its first
// contact either sticks (the board, or a stuck dart touched by a flying one) or, flying into a
// stuck dart, ends the game.
class Dart : public engine::Component {
 public:
  // Run-time state:
  bool hasCollided = false;
  engine::Ref<DartsMiniGame> miniGameManager;
  engine::Ref<engine::Rigidbody2D> self;

  void Init(DartsMiniGame* game, engine::Vec3 target, float speed);
  void OnCollisionEnter(const engine::Collision2D& collision) override;
  void OnTriggerEnter(engine::Collider2D& other) override;
  bool Stuck() const;

 private:
  engine::Routine ThrowDart(engine::Vec3 target, float speed);
  void Touched(engine::SceneObject& other);
};
