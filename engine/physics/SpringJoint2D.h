#pragma once

#include "engine/physics/DistanceJointBase.h"
#include "engine/physics/SoftJoint.h"

namespace engine {

// Pulls the two anchors toward Distance apart like a spring of the given frequency and damping.
class SpringJoint2D : public SoftJoint<DistanceJointBase> {
 public:
  // Content fields: the distance joint's, and "frequency" (hertz, 1) and "dampingRatio" (0).
  SpringJoint2D() : SoftJoint(1, 0) {}

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;
};

}  // namespace engine
