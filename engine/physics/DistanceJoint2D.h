#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Keeps the two anchors (by default the connected body's centre and the own Anchor) Distance apart (at most Distance with MaxDistanceOnly, like a rope).
class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D() : Joint2D(false) {}

  float Distance() const { return distance_; }
  void SetDistance(float distance);  // also turns AutoConfigureDistance off
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  bool MaxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace engine
