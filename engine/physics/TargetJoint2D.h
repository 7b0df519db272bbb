#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Drags the body's Anchor toward a world Target with a limited force, like a finger on it.
// ConnectedBody plays no part.
class TargetJoint2D : public Joint2D {
 public:
  Vec2 Target() const { return target_; }
  void SetTarget(Vec2 target);  // also turns AutoConfigureTarget off
  bool AutoConfigureTarget() const { return autoTarget_; }
  void SetAutoConfigureTarget(bool on);
  float MaxForce() const { return maxForce_; }
  void SetMaxForce(float force);
  float Frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  Vec2 target_;
  bool autoTarget_ = true;
  float maxForce_ = 1000;
  float frequency_ = 5;
  float dampingRatio_ = 1;
};

}  // namespace engine
