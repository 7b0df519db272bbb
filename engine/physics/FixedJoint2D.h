#pragma once

#include "engine/physics/Joint2D.h"
#include "engine/physics/SoftJoint.h"

namespace engine {

// Holds the two bodies in the pose they had when the joint was made (softened by a frequency > 0).
class FixedJoint2D : public SoftJoint<Joint2D> {
 public:
  // Content fields: the joint's, and "frequency" (0: rigid) and "dampingRatio" (0).
  FixedJoint2D() : SoftJoint(0, 0) {}

  void VisitFields(FieldVisitor& v) override;

 protected:
  b2Joint* Build(const JointFrame& frame) override;
};

}  // namespace engine
