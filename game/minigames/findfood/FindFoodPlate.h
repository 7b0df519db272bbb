#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/common/ColliderClick.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine
class FindFood;

// One bowl of find food, on an object with a 2D collider that takes the taps. Its animator plays
// "Bowl_Open" and "Bowl_Close"; the cover (the upturned bowl itself) lifts with the first and
// settles with the second, showing or hiding what lies beneath.
class FindFoodPlate : public engine::Component {
 public:
  static constexpr const char* OpenState = "Bowl_Open";
  static constexpr const char* CloseState = "Bowl_Close";

  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;    // states "Bowl_Open" and "Bowl_Close"; none: taps still pick
  engine::Ref<engine::SceneObject> cover;    // the part that lifts; none: nothing moves
  float liftHeight = 1.2f;                   // how far the cover lifts, units; default 1.2

  // Run-time state:
  engine::Ref<FindFood> gameScript;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Init(FindFood* game);
  // A tap: the pick, run as a routine of this bowl.
  void OnClick();

 private:
  void OnState(bool open, float seconds);
  ColliderClick click_;
  float restY_ = 0;  // the cover's height at rest
  bool restKnown_ = false;
  int stateToken_ = 0;
};
