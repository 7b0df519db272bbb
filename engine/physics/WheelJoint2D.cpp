/*
 * Builds a Box2D wheel joint with the chassis as body A and the wheel as body B, and keeps its
 * motor up to date. Motor changes reach a living joint through ApplyMotor, while a new suspension
 * makes the joint again. Settings are stored as given and cleaned of bad values on their way to
 * Box2D.
 */
#include "engine/physics/WheelJoint2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(WheelJoint2D, "WheelJoint2D");

void JointSuspension2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, frequency);
  ENGINE_FIELD(v, dampingRatio);
  ENGINE_FIELD(v, angle);
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
  suspension_ = suspension;
  Rebuild();
}

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyMotor();
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  ApplyMotor();
}

// Zero while no joint is built.
float WheelJoint2D::JointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(Built());
  return j ? j->GetJointAngularSpeed() * math::kRad2Deg : 0;
}

void WheelJoint2D::VisitFields(FieldVisitor& v) {
  Joint2D::VisitFields(v);
  ENGINE_FIELD(v, suspension_);
  ENGINE_FIELD(v, useMotor_);
  ENGINE_FIELD(v, motor_);
}

// Does nothing before the joint exists; Build passes the same motor values, so the two must use
// the same conversions.
void WheelJoint2D::ApplyMotor() {
  auto* j = static_cast<b2WheelJoint*>(Built());
  if (!j) return;
  j->SetMotorSpeed(joint::Finite(motor_.motorSpeed) * math::kDeg2Rad);
  j->SetMaxMotorTorque(joint::NonNegative(motor_.maxMotorTorque));
  j->EnableMotor(useMotor_);
  // A sleeping body is not simulated, so both are woken to respond to the new motor settings.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

b2Joint* WheelJoint2D::Build(const JointFrame& frame) {
  // The chassis is the own body, the wheel the connected one.
  b2WheelJointDef def;
  def.bodyA = frame.own;
  def.bodyB = frame.connected;
  def.localAnchorA = ToB2(frame.ownAnchor);
  def.localAnchorB = ToB2(frame.connectedAnchor);
  // The default 90 degrees gives the axis (0,1), the chassis's own up; 0 would give (1,0). A bad
  // angle falls back to 90.
  float axis = joint::Finite(suspension_.angle, 90) * math::kDeg2Rad;
  def.localAxisA.Set(std::cos(axis), std::sin(axis));
  // The stiffness depends on the masses of both bodies, so bodyA and bodyB must be set first.
  b2LinearStiffness(def.stiffness, def.damping, joint::NonNegative(suspension_.frequency),
                    joint::NonNegative(suspension_.dampingRatio), def.bodyA, def.bodyB);
  // Without a spring the wheel would slide freely along the axis; hold it at the anchor instead.
  def.enableLimit = def.stiffness <= 0;
  // Equal limits at zero allow no travel, but they count only while enableLimit is on.
  def.lowerTranslation = 0;
  def.upperTranslation = 0;
  def.enableMotor = useMotor_;
  def.motorSpeed = joint::Finite(motor_.motorSpeed) * math::kDeg2Rad;
  def.maxMotorTorque = joint::NonNegative(motor_.maxMotorTorque);
  def.collideConnected = EnableCollision();
  return frame.own->GetWorld()->CreateJoint(&def);
}

}  // namespace engine
