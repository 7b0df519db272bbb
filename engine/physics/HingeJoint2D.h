#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

struct JointAngleLimits2D {
  // Content fields (keys as named):
  float min = 0;  // lowest joint angle, degrees (min and max may come in either order)
  float max = 0;  // highest joint angle, degrees
  void VisitFields(FieldVisitor& v);
};

struct JointMotor2D {
  // Content fields (keys as named):
  float motorSpeed = 0;  // target speed, degrees per second
  float maxMotorTorque = 10000;  // the most torque the motor may use to hold that speed; negative: 0
  void VisitFields(FieldVisitor& v);
};

// Lets the body turn about the anchor. The angle is the body's turn relative to the connected body
// since the joint was made; limits and motor change in place.
class HingeJoint2D : public Joint2D {
 public:
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D Limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D Motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);
  float JointAngle() const;  // degrees; 0 when not built
  float JointSpeed() const;  // degrees per second

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  void ApplySettings();

  // Content fields (keys as named):
  bool useLimits_ = false;  // keep the angle within limits
  JointAngleLimits2D limits_;  // the angle range
  bool useMotor_ = false;  // drive the turn with the motor
  JointMotor2D motor_;  // speed and torque of the motor
};

}  // namespace engine
