#pragma once

#include "engine/physics/DistanceJointBase.h"

namespace engine {

// Keeps the two anchors (by default the connected body's centre and the own Anchor) Distance apart (at most Distance with MaxDistanceOnly, like a rope).
class DistanceJoint2D : public DistanceJointBase {
 public:
  bool MaxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;

 private:
  // Content fields (keys as named):
  bool maxDistanceOnly_ = false;  // a rope: the anchors may come closer than the distance, not farther
};

}  // namespace engine
