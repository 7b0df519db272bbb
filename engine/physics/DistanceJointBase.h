#pragma once

#include "engine/physics/Joint2D.h"

struct b2DistanceJointDef;

namespace engine {

// What the distance and spring joints share: the distance to hold between the anchors, measured
// when the joint is made while AutoConfigureDistance is on.
class DistanceJointBase : public Joint2D {
 public:
  float Distance() const { return distance_; }
  void SetDistance(float distance);  // also turns AutoConfigureDistance off
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);

  void VisitFields(FieldVisitor& v) override;

 protected:
  DistanceJointBase() : Joint2D(false) {}
  // Fills the bodies, anchors, collision flag and length of a Box2D distance joint.
  void FillDefinition(const JointFrame& frame, b2DistanceJointDef& def);

 private:
  // Content fields (keys as named):
  float distance_ = 1;  // world units between the anchors; overwritten when the joint is made if auto
  bool autoDistance_ = true;  // (key "autoConfigureDistance") measure the distance when the joint is made
};

}  // namespace engine
