#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
class CatRun;

// The cat running on top of the wheel, with a trigger collider and a dynamic body that only its own
// jump moves: while its animator is in "Jump" it rises and falls over the state's length. It ends
// the game at an obstacle and takes the prizes it touches; after game over it touches nothing.
class CatRun_Cat : public engine::Component {
 public:
  static constexpr const char* JumpState = "Jump";

  // Content fields (keys as named):
  engine::Ref<CatRun> gameController;  // the game; none: contacts do nothing
  float jumpHeight = 1.8f;             // the top of a jump above the run, units; default 1.8

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // the first animator among its children

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider2D& other) override;
  engine::Animator* Animator() const { return animator.Get(); }
  bool Jumping() const;

 private:
  float groundY_ = 0;
};
