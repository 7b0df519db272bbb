#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Holds the two bodies in the pose they had when the joint was made (softened by a frequency > 0).
class FixedJoint2D : public Joint2D {
 public:
  float Frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
};

}  // namespace engine
