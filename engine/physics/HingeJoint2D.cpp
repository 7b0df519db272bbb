/*
 * Drives a Box2D revolute joint with optional angle limits and a motor. Settings live in the
 * fields in degrees and are converted to radians on the way to Box2D. Build puts them into a new
 * joint, and ApplySettings writes them to an existing one, so a setter call needs no rebuild and
 * keeps the angle's zero.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(HingeJoint2D, "HingeJoint2D");

void JointAngleLimits2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, min);
  ENGINE_FIELD(v, max);
}

void JointMotor2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, motorSpeed);
  ENGINE_FIELD(v, maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  ApplySettings();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  ApplySettings();
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplySettings();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  ApplySettings();
}

float HingeJoint2D::JointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(Built());
  return j ? j->GetJointAngle() * math::kRad2Deg : 0;
}

float HingeJoint2D::JointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(Built());
  return j ? j->GetJointSpeed() * math::kRad2Deg : 0;
}

void HingeJoint2D::VisitFields(FieldVisitor& v) {
  Joint2D::VisitFields(v);
  ENGINE_FIELD(v, useLimits_);
  ENGINE_FIELD(v, limits_);
  ENGINE_FIELD(v, useMotor_);
  ENGINE_FIELD(v, motor_);
}

void HingeJoint2D::ApplySettings() {
  auto* j = static_cast<b2RevoluteJoint*>(Built());
  // Without a joint the fields alone hold the change, and Build reads them later.
  if (!j) return;
  float a = joint::Finite(limits_.min) * math::kDeg2Rad, b = joint::Finite(limits_.max) * math::kDeg2Rad;
  // Box2D requires lower <= upper, so the ends are sorted: min 30 and max -30 become about -0.52
  // to 0.52 radians.
  j->SetLimits(std::min(a, b), std::max(a, b));
  j->EnableLimit(useLimits_);
  j->SetMotorSpeed(joint::Finite(motor_.motorSpeed) * math::kDeg2Rad);
  j->SetMaxMotorTorque(joint::NonNegative(motor_.maxMotorTorque));
  j->EnableMotor(useMotor_);
  // A sleeping body would not respond to the new limits or motor until something else woke it.
  j->GetBodyB()->SetAwake(true);
}

b2Joint* HingeJoint2D::Build(const JointFrame& frame) {
  b2RevoluteJointDef def;
  def.bodyA = frame.connected;
  def.bodyB = frame.own;
  def.localAnchorA = ToB2(frame.connectedAnchor);
  def.localAnchorB = ToB2(frame.ownAnchor);
  // Makes the pose at creation the zero of JointAngle and of the limits; building again starts the
  // angle from 0.
  def.referenceAngle = frame.own->GetAngle() - frame.connected->GetAngle();
  def.collideConnected = EnableCollision();
  // The same conversion and sorting as in ApplySettings; change both together, or a rebuilt joint
  // will behave differently from one adjusted in place.
  float a = joint::Finite(limits_.min) * math::kDeg2Rad, b = joint::Finite(limits_.max) * math::kDeg2Rad;
  def.enableLimit = useLimits_;
  def.lowerAngle = std::min(a, b);
  def.upperAngle = std::max(a, b);
  def.enableMotor = useMotor_;
  def.motorSpeed = joint::Finite(motor_.motorSpeed) * math::kDeg2Rad;
  def.maxMotorTorque = joint::NonNegative(motor_.maxMotorTorque);
  return frame.own->GetWorld()->CreateJoint(&def);
}

}  // namespace engine
