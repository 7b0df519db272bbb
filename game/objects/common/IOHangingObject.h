#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace _Brindlewood::Scripts {

// An object that hangs from a hinge at its own place and swings when pushed: held, it turns after
// the finger within half the restriction angle to each side; let go, the physics swings it back.
// The log tells each push: held, let go at an angle, and hanging still again.
class IOHangingObject : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  float restrictionAngle = 30;  // the whole swing, degrees; 30 (15 to each side)

  // Run-time state:
  engine::Vec2 startPt, endPt;  // world points of the push
  float radius = 0;  // from the hinge down to the object's bottom
  engine::Ref<engine::Rigidbody2D> self;
  engine::Ref<engine::HingeJoint2D> joint;
  bool swinging = false;  // let go and not yet still

  // Within this turn (degrees) and turn speed (degrees per second) a swing counts as ended.
  static constexpr float kStillAngle = 1, kStillSpeed = 5;

  void VisitFields(engine::FieldVisitor& v) override;
  // The hinge at its own place, limited to the swing.
  void Init() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Watches a swing until it ends.
  void IUpdate() override;
  // The turn about the view axis, degrees in (-180, 180].
  float Angle() const;
};

}  // namespace _Brindlewood::Scripts
