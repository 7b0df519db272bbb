#pragma once

#include "engine/physics/DistanceJointBase.h"

namespace engine {

// Pulls the two anchors toward Distance apart like a spring of the given frequency and damping.
class SpringJoint2D : public DistanceJointBase {
 public:
  float Frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace engine
