#pragma once

#include "engine/physics/HingeJoint2D.h"

namespace engine {

struct JointSuspension2D {
  // Content fields (keys as named):
  float frequency = 2;  // springiness, hertz; 0 keeps the wheel rigid on its axis
  float dampingRatio = 0.7f;  // 0 none, 1 critical
  float angle = 90;  // degrees: the direction of travel of the suspension, in the own frame
  void VisitFields(FieldVisitor& v);
};

// A wheel: the connected body turns freely at the anchor and slides on a sprung axis. Put it on the
// chassis with the wheel as ConnectedBody; the motor drives the wheel.
class WheelJoint2D : public Joint2D {
 public:
  JointSuspension2D Suspension() const { return suspension_; }
  void SetSuspension(JointSuspension2D suspension);
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D Motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);
  float JointSpeed() const;  // degrees per second of the wheel relative to the chassis

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  void ApplyMotor();

  // Content fields (keys as named):
  JointSuspension2D suspension_;  // the sprung axis
  bool useMotor_ = false;  // drive the wheel with the motor
  JointMotor2D motor_;  // speed and torque of the motor
};

}  // namespace engine
