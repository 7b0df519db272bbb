/*
 * Keeps the distance setting and fills the part of the Box2D definition that derived joints share;
 * each setter calls Rebuild to apply its change.
 */
#include "engine/physics/DistanceJointBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void DistanceJointBase::SetDistance(float distance) {
  distance_ = distance;
  // Left on, the rebuild would measure the anchors and overwrite the distance just given.
  autoDistance_ = false;
  Rebuild();
}

void DistanceJointBase::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Rebuild();
}

void DistanceJointBase::VisitFields(FieldVisitor& v) {
  Joint2D::VisitFields(v);
  ENGINE_FIELD(v, distance_);
  v.Field("autoConfigureDistance", autoDistance_);
}

void DistanceJointBase::FillDefinition(const JointFrame& frame, b2DistanceJointDef& def) {
  def.bodyA = frame.connected;
  def.bodyB = frame.own;
  def.localAnchorA = ToB2(frame.connectedAnchor);
  def.localAnchorB = ToB2(frame.ownAnchor);
  // The measured value is stored back, so Distance() reports it afterwards. The local anchors must
  // already be set.
  if (autoDistance_)
    distance_ = b2Distance(frame.connected->GetWorldPoint(def.localAnchorA), frame.own->GetWorldPoint(def.localAnchorB));
  // Box2D's linear slop is the floor, so a zero or negative distance still gives a positive
  // length.
  def.length = std::max(joint::NonNegative(distance_), b2_linearSlop);
  def.collideConnected = EnableCollision();
}

}  // namespace engine
