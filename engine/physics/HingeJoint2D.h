#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
  void VisitFields(FieldVisitor& v);
};

struct JointMotor2D {
  float motorSpeed = 0;        // degrees per second
  float maxMotorTorque = 10000;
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

  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace engine
