#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// Components join and leave the physics world here.

namespace engine {

namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.physics_) return;
  c.physics_ = this;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  c.dirty_ = false;
  ShapeChanged(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c.physics_ != this) return;
  if (c.dirty_) dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &c), dirty_.end());
  c.dirty_ = false;
  DestroyFixtures(c);
  if (c.ownBody_) b2_.DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  SwapRemove(colliders_, c);
  c.physics_ = nullptr;
}

void PhysicsWorld::ShapeChanged(Collider2D& c) {
  if (c.dirty_) return;
  c.dirty_ = true;
  dirty_.push_back(&c);
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.physics_) return;
  // Content may hold anything: keep Box2D's own checks from firing.
  rb.mass_ = std::isfinite(rb.mass_) && rb.mass_ > 0 ? rb.mass_ : 1;
  rb.gravityScale_ = Finite(rb.gravityScale_, 1);
  rb.drag_ = std::max(0.0f, Finite(rb.drag_, 0));
  rb.angularDrag_ = std::max(0.0f, Finite(rb.angularDrag_, 0.05f));
  if (!std::isfinite(rb.velocity_.x) || !std::isfinite(rb.velocity_.y)) rb.velocity_ = {};
  rb.angularVelocity_ = Finite(rb.angularVelocity_, 0);
  if (rb.bodyType_ != BodyType2D::Kinematic && rb.bodyType_ != BodyType2D::Static) rb.bodyType_ = BodyType2D::Dynamic;

  Pose2 pose = PoseOf(rb.Owner());
  if (!pose.IsFinite()) {
    GetLog().Warningf("Physics: '{}' has a position that is not a number; its body starts at the origin",
                      rb.Owner().Path());
    pose = {};
  }
  b2BodyDef def;
  def.type = rb.bodyType_ == BodyType2D::Static      ? b2_staticBody
             : rb.bodyType_ == BodyType2D::Kinematic ? b2_kinematicBody
                                                     : b2_dynamicBody;
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * (b2_pi / 180.0f);
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2_.CreateBody(&def);
  rb.physics_ = this;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  rb.agreedBodyPosition_ = rb.agreedTransformPosition_ = pose.position;
  rb.agreedBodyAngle_ = rb.agreedTransformAngle_ = pose.angle;
  rb.hasMove_ = rb.hasTurn_ = false;
  ApplyMass(rb);
  attachmentsDirty_ = true;
  jointsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb.physics_ != this) return;
  // Keep what the body knew, so that it starts the same when enabled again.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * (180.0f / b2_pi);
  // Its colliders move to another body, or become static, at the next sync.
  auto attached = rb.colliders_;
  for (Collider2D* c : attached) {
    DestroyFixtures(*c);
    ShapeChanged(*c);
  }
  b2_.DestroyBody(rb.body_);  // also removes its joints (SayGoodbye)
  rb.body_ = nullptr;
  rb.colliders_.clear();
  SwapRemove(bodies_, rb);
  rb.physics_ = nullptr;
  attachmentsDirty_ = true;
}

void PhysicsWorld::MassChanged(Rigidbody2D& rb) {
  rb.massDirty_ = true;
  if (!b2_.IsLocked()) ApplyMass(rb);
}

void PhysicsWorld::AddJoint(Joint2D& j) {
  if (j.physics_) return;
  j.physics_ = this;
  j.slot_ = joints_.size();
  joints_.push_back(&j);
  jointsDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  if (j.physics_ != this) return;
  DestroyJoint(j);
  SwapRemove(joints_, j);
  j.physics_ = nullptr;
}

void PhysicsWorld::JointChanged(Joint2D& j) {
  DestroyJoint(j);
  jointsDirty_ = true;
}

void PhysicsWorld::DestroyJoint(Joint2D& j) {
  if (j.joint_) b2_.DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

void PhysicsWorld::Forget(Component& c) {
  if (auto* collider = dynamic_cast<Collider2D*>(&c)) RemoveCollider(*collider);
  if (auto* body = dynamic_cast<Rigidbody2D*>(&c)) RemoveBody(*body);
  if (auto* joint = dynamic_cast<Joint2D*>(&c)) RemoveJoint(*joint);
}

}  // namespace engine
