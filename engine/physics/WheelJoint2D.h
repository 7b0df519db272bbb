#pragma once

#include "engine/physics/HingeJoint2D.h"

namespace engine {

struct JointSuspension2D {
  float frequency = 2;       // Hz; 0 keeps the wheel rigid on its axis
  float dampingRatio = 0.7f;
  float angle = 90;          // degrees: the direction of travel of the suspension, in the own frame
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

  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace engine
