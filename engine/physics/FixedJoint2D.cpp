/*
 * Welds two bodies in their current relative pose; changing the softness rebuilds the joint, which
 * takes the pose afresh.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(FixedJoint2D, "FixedJoint2D");

void FixedJoint2D::SetFrequency(float hz) {
  frequency_ = hz;
  Rebuild();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  Rebuild();
}

void FixedJoint2D::VisitFields(FieldVisitor& v) {
  Joint2D::VisitFields(v);
  ENGINE_FIELD(v, frequency_);
  ENGINE_FIELD(v, dampingRatio_);
}

b2Joint* FixedJoint2D::Build(const JointFrame& frame) {
  b2WeldJointDef def;
  def.bodyA = frame.connected;
  def.bodyB = frame.own;
  def.localAnchorA = ToB2(frame.connectedAnchor);
  def.localAnchorB = ToB2(frame.ownAnchor);
  // The angle to hold: own at 90 degrees and connected at 30 gives 60, kept in radians.
  def.referenceAngle = frame.own->GetAngle() - frame.connected->GetAngle();
  // Turns hertz and damping ratio into Box2D's units using the bodies' rotational inertia, so both
  // bodies must be set in def first. Frequency 0 gives stiffness 0, which a weld joint treats as
  // rigid.
  b2AngularStiffness(def.stiffness, def.damping, joint::NonNegative(frequency_), joint::NonNegative(dampingRatio_),
                     def.bodyA, def.bodyB);
  def.collideConnected = EnableCollision();
  return frame.own->GetWorld()->CreateJoint(&def);
}

}  // namespace engine
