#include "engine/physics/DistanceJoint2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(DistanceJoint2D, "DistanceJoint2D");

void DistanceJoint2D::SetDistance(float distance) {
  distance_ = distance;
  autoDistance_ = false;
  Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  Rebuild();
}

void DistanceJoint2D::VisitFields(FieldVisitor& v) {
  Joint2D::VisitFields(v);
  v.Field("distance", distance_);
  v.Field("autoConfigureDistance", autoDistance_);
  v.Field("maxDistanceOnly", maxDistanceOnly_);
}

b2Joint* DistanceJoint2D::Build(const JointFrame& frame) {
  b2DistanceJointDef def;
  def.bodyA = frame.connected;
  def.bodyB = frame.own;
  def.localAnchorA = ToB2(frame.connectedAnchor);
  def.localAnchorB = ToB2(frame.ownAnchor);
  if (autoDistance_)
    distance_ = b2Distance(frame.connected->GetWorldPoint(def.localAnchorA), frame.own->GetWorldPoint(def.localAnchorB));
  float length = std::max(joint::NonNegative(distance_), b2_linearSlop);
  def.length = length;
  def.minLength = maxDistanceOnly_ ? 0 : length;
  def.maxLength = length;
  def.stiffness = 0;  // rigid
  def.damping = 0;
  def.collideConnected = EnableCollision();
  return frame.own->GetWorld()->CreateJoint(&def);
}

}  // namespace engine
