/*
 * Pulls a point of the own body toward a world point through a Box2D mouse joint. New targets and
 * force limits go straight to a living joint, while changing the automatic target rebuilds it,
 * because Build is where that target is worked out.
 */
#include "engine/physics/TargetJoint2D.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(TargetJoint2D, "TargetJoint2D");

void TargetJoint2D::SetTarget(Vec2 target) {
  // A bad target changes nothing, so the automatic target stays on if it was.
  if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
  target_ = target;
  autoTarget_ = false;
  if (auto* j = static_cast<b2MouseJoint*>(Built())) j->SetTarget(ToB2(target));
}

void TargetJoint2D::SetAutoConfigureTarget(bool on) {
  autoTarget_ = on;
  Rebuild();
}

void TargetJoint2D::SetMaxForce(float force) {
  maxForce_ = force;
  if (auto* j = static_cast<b2MouseJoint*>(Built())) j->SetMaxForce(joint::NonNegative(force));
}

void TargetJoint2D::VisitFields(FieldVisitor& v) {
  Joint2D::VisitFields(v);
  ENGINE_FIELD(v, target_);
  v.Field("autoConfigureTarget", autoTarget_);
  ENGINE_FIELD(v, maxForce_);
  VisitSoftness(v);
}

b2Joint* TargetJoint2D::Build(const JointFrame& frame) {
  // Box2D's mouse joint drags body B; body A only has to exist.
  b2MouseJointDef def;
  def.bodyA = frame.connected;
  def.bodyB = frame.own;
  // Box2D takes the grabbed point on the body from the target at creation, so the joint starts at
  // the anchor and gets the real target afterwards. With the anchor at (1,0) and target_ at (5,0),
  // creating it at (5,0) would grab the wrong point.
  def.target = frame.own->GetWorldPoint(ToB2(frame.ownAnchor));
  def.maxForce = joint::NonNegative(maxForce_);
  b2LinearStiffness(def.stiffness, def.damping, BuildFrequency(), BuildDampingRatio(),
                    def.bodyA, def.bodyB);
  auto* j = static_cast<b2MouseJoint*>(frame.own->GetWorld()->CreateJoint(&def));
  if (autoTarget_ || !std::isfinite(target_.x) || !std::isfinite(target_.y))
    target_ = FromB2(def.target);
  else
    j->SetTarget(ToB2(target_));
  return j;
}

}  // namespace engine
