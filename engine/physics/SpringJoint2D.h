#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Pulls the two anchors toward Distance apart like a spring of the given frequency and damping.
class SpringJoint2D : public Joint2D {
 public:
  SpringJoint2D() : Joint2D(false) {}

  float Distance() const { return distance_; }
  void SetDistance(float distance);  // also turns AutoConfigureDistance off
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  float Frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace engine
