#pragma once

#include "engine/physics/Joint2D.h"
#include "engine/physics/SoftJoint.h"

namespace engine {

// Drags the body's Anchor toward a world Target with a limited force, like a finger on it.
// ConnectedBody plays no part.
class TargetJoint2D : public SoftJoint<Joint2D> {
 public:
  TargetJoint2D() : SoftJoint(5, 1) {}

  Vec2 Target() const { return target_; }
  void SetTarget(Vec2 target);  // also turns AutoConfigureTarget off
  bool AutoConfigureTarget() const { return autoTarget_; }
  void SetAutoConfigureTarget(bool on);
  float MaxForce() const { return maxForce_; }
  void SetMaxForce(float force);

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  // Content fields (keys as named; also the joint's, "frequency" 5 hertz and "dampingRatio" 1):
  Vec2 target_;  // the world point the anchor is pulled to
  bool autoTarget_ = true;  // (key "autoConfigureTarget") the target starts where the anchor lies
  float maxForce_ = 1000;  // the strongest pull; negative: 0
};

}  // namespace engine
