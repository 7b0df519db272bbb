#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Collider2D;
class Rigidbody2D;
struct PointerEvent;
}  // namespace engine
class BallDropMiniGame;

// Moves the ball-drop cat along the floor: a press on the cat lifts it and it follows the finger
// (through its body); a press anywhere else in the play area sets its target too (BallDrop_SceneTouch).
class DragToMove : public engine::Component {
 public:
  static constexpr float FollowRate = 10;  // share of the remaining distance per second
  static constexpr float LiftedY = -4;     // world y while held
  static constexpr float RestY = -4.5f;    // world y once put down
  static constexpr float WalkDistance = 0.2f;

  // Content fields (keys as named):
  engine::Ref<engine::Camera> _camera;  // turns pointer positions into world x; none: the main camera

  // Run-time state:
  engine::Ref<engine::Rigidbody2D> _rigidbody2D;
  engine::Ref<BallDropMiniGame> _ballDropMiniGame;
  float moveTo = 0;  // target x, world units
  bool isTouchedDown = false;
  bool canMove = true;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedStep() override;

  // Pointer handlers; a press counts only when it lands on the cat.
  bool OnPointerDown(const engine::PointerEvent& event);
  void OnDrag(const engine::PointerEvent& event);
  void OnPointerUp(const engine::PointerEvent& event);

 private:
  float WorldX(const engine::PointerEvent& event) const;
  void SetY(float y);
  int downToken_ = 0, dragToken_ = 0, upToken_ = 0;
};

// The touch area of the play field: a press that is not on the cat sets the cat's target to the finger.
class BallDrop_SceneTouch : public engine::Component {
 public:
  // Run-time state:
  engine::Ref<BallDropMiniGame> _ballDropMiniGame;
  bool isTouchedDown = false;
  float moveTo = 0;  // target x, world units
  int pointer = -2;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedStep() override;

 private:
  float WorldX(const engine::PointerEvent& event) const;
  int downToken_ = 0, dragToken_ = 0, upToken_ = 0;
};
