/*
 * Keeps a joint's settings and tells the physics world when one changes. Setters store the value
 * first and then call Rebuild, so JointChanged gets the joint with its new settings.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  Rebuild();
}

void Joint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  autoConfigure_ = false;
  Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Rebuild();
}

void Joint2D::Rebuild() {
  // With no physics world attached, the edit just stays in the fields.
  if (physics_) physics_->JointChanged(*this);
}

void Joint2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, connectedBody_);
  ENGINE_FIELD(v, anchor_);
  ENGINE_FIELD(v, connectedAnchor_);
  // Spelled out because the key differs from the member's name, autoConfigure_.
  v.Field("autoConfigureConnectedAnchor", autoConfigure_);
  ENGINE_FIELD(v, enableCollision_);
}

void Joint2D::OnEnable() { GetWorld().System<Physics2D>().Impl().AddJoint(*this); }

void Joint2D::OnDisable() {
  if (physics_) physics_->RemoveJoint(*this);
}

}  // namespace engine
