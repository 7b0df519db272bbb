/*
 * Keeps every setting in a field and passes changes on to the Box2D body while one exists, so the
 * setters also work before the component is registered. OnEnable hands the component to the
 * physics world and OnDisable takes it out again. Forces and torques need a body, while moves go
 * to the transform when there is none and otherwise wait as targets for the physics world. Angles
 * are degrees for callers and radians in Box2D, converted here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(Rigidbody2D, "Rigidbody2D");

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// An unlisted value becomes dynamic, the same fallback SetBodyType uses.
b2BodyType ToB2Type(BodyType2D type) {
  switch (type) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

}  // namespace

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (type != BodyType2D::Dynamic && type != BodyType2D::Kinematic && type != BodyType2D::Static)
    type = BodyType2D::Dynamic;
  if (type == bodyType_) return;
  // Read before bodyType_ is overwritten, since BodyTypeChanged needs the old kind.
  bool wasDynamic = bodyType_ == BodyType2D::Dynamic;
  bodyType_ = type;
  // A body that code moves starts at rest rather than drifting on with its old velocity.
  if (type != BodyType2D::Dynamic) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (!body_) return;
  physics_->BodyTypeChanged(*this, wasDynamic);
  body_->SetType(ToB2Type(type));
  // Box2D clears velocities itself only on a change to static, so a kinematic body would otherwise
  // keep drifting.
  if (type != BodyType2D::Dynamic) {
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
  }
  body_->SetAwake(true);
  physics_->MassChanged(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative, infinite and NaN masses all become 1, so SetMass(-2) stores 1.
  mass_ = std::isfinite(mass) && mass > 0 ? mass : 1;
  if (physics_) physics_->MassChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = std::isfinite(scale) ? scale : 1;
  if (body_) body_->SetGravityScale(gravityScale_);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) {
    // Box2D recomputes the body's mass data here, so the physics world is told afterwards.
    body_->SetFixedRotation(freeze);
    physics_->MassChanged(*this);
  }
}

// The field holds the last value set, not the live one, so it answers only while there is no body.
Vec2 Rigidbody2D::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) {
    GetWorld().GetLog().Warningf("Physics: velocity of '{}' is not a number; ignored", Owner().Path());
    return;
  }
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * math::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * math::kDeg2Rad);
}

Vec2 Rigidbody2D::Position() const {
  // Sync comes before the test of body_, so the pose is read after the physics world has caught
  // up.
  if (physics_) physics_->Sync();
  return body_ ? FromB2(body_->GetPosition()) : transform().Position().xy();
}

float Rigidbody2D::Rotation() const {
  if (physics_) physics_->Sync();
  return (body_ ? body_->GetAngle() : PoseOf(Owner()).angle) * math::kRad2Deg;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Without a body the force is dropped, not kept for later.
  if (!body_ || !Finite(force)) return;
  physics_->Sync();  // the mass must include shapes attached this frame
  // On a body of mass 2, an impulse of 6 adds 3 units per second at once, while a force of 6 adds
  // 3 per second for each second it acts. Passing true wakes a sleeping body.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || !std::isfinite(torque)) return;
  physics_->Sync();
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!Finite(position)) {
    GetWorld().GetLog().Warningf("Physics: MovePosition of '{}' to a point that is not a number; ignored",
                                 Owner().Path());
    return;
  }
  if (!body_) {
    Vec3 p = transform().Position();
    transform().SetPosition({position.x, position.y, p.z});
    return;
  }
  // Only recorded here, so Position is unchanged until the physics world acts on it; a second call
  // before then replaces the first.
  hasMove_ = true;
  moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (!body_) {
    // Turning by the difference about z keeps any tilt about the other axes. From 30 degrees to
    // 90, delta is 60.
    float delta = degrees - PoseOf(Owner()).angle * math::kRad2Deg;
    transform().SetRotation(Quat::AngleAxis(delta, Vec3::Forward()) * transform().Rotation());
    return;
  }
  hasTurn_ = true;
  turnTarget_ = degrees * math::kDeg2Rad;
}

void Rigidbody2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, bodyType_);
  ENGINE_FIELD(v, simulated_);
  ENGINE_FIELD(v, mass_);
  ENGINE_FIELD(v, gravityScale_);
  ENGINE_FIELD(v, drag_);
  ENGINE_FIELD(v, angularDrag_);
  ENGINE_FIELD(v, freezeRotation_);
  // This is the stored starting velocity, not the body's live one.
  ENGINE_FIELD(v, velocity_);
  ENGINE_FIELD(v, angularVelocity_);
}

void Rigidbody2D::OnEnable() { GetWorld().System<Physics2D>().Impl().AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

}  // namespace engine
