#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOutline.h"

// Brings Box2D up to date with the transforms: bodies follow their objects, shapes are rebuilt when
// their size, scale or place on the body changed, joints are made once both ends exist.

namespace engine {

namespace {

// Shapes whose map to the body moved less than this keep their fixtures.
constexpr float kShapeTolerance = 1e-4f;

Affine2 BodyFrame(const b2Body& body) { return Affine2::InverseRigid(FromB2(body.GetPosition()), body.GetAngle()); }

}  // namespace

void PhysicsWorld::Sync() {
  if (syncing_ || stepping_) return;
  syncing_ = true;
  auto changed = world_.TakeChangedTransforms();
  // Bodies first: a collider's place on its body is measured from the body's new pose.
  for (auto& ref : changed)
    if (SceneObject* o = ref.Get())
      for (const auto& comp : o->Components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->physics_ == this) SyncBody(*rb);
  for (auto& ref : changed)
    if (SceneObject* o = ref.Get())
      for (const auto& comp : o->Components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->physics_ == this) SyncCollider(*c);
  if (attachmentsDirty_) {
    attachmentsDirty_ = false;
    for (Collider2D* c : colliders_)
      if (BodyFor(*c) != c->body_) ShapeChanged(*c);
  }
  auto dirty = std::move(dirty_);
  dirty_.clear();
  for (Collider2D* c : dirty) c->dirty_ = false;
  for (Collider2D* c : dirty) Rebuild(*c);
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) ApplyMass(*rb);
  if (jointsDirty_) BuildJoints();
  syncing_ = false;
}

Rigidbody2D* PhysicsWorld::BodyFor(const Collider2D& c) const {
  for (const SceneObject* o = &c.Owner(); o; o = o->Parent())
    for (const auto& comp : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->physics_ == this) return rb;
  return nullptr;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  Pose2 pose = PoseOf(rb.Owner());
  if (pose.position == rb.agreedTransformPosition_ && pose.angle == rb.agreedTransformAngle_) return;
  if (!pose.IsFinite()) {
    GetLog().Warningf("Physics: '{}' has a position that is not a number; its body stays where it was",
                      rb.Owner().Path());
    rb.agreedTransformPosition_ = pose.position;
    rb.agreedTransformAngle_ = pose.angle;
    return;
  }
  rb.body_->SetTransform(ToB2(pose.position), pose.angle);
  if (rb.bodyType_ != BodyType2D::Static) rb.body_->SetAwake(true);
  rb.agreedTransformPosition_ = rb.agreedBodyPosition_ = pose.position;
  rb.agreedTransformAngle_ = rb.agreedBodyAngle_ = pose.angle;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  if (c.dirty_) return;
  Rigidbody2D* rb = BodyFor(c);
  if (rb != c.body_) return ShapeChanged(c);
  Affine2 world = Affine2::FromMatrix(c.transform().LocalToWorld());
  if (!rb) {
    Pose2 pose = PoseOf(c.Owner());
    if (!pose.IsFinite() || !c.ownBody_) return ShapeChanged(c);
    b2Body& body = *c.ownBody_;
    if (FromB2(body.GetPosition()) != pose.position || body.GetAngle() != pose.angle)
      body.SetTransform(ToB2(pose.position), pose.angle);
    if (!(BodyFrame(body) * world).NearlyEquals(c.built_, kShapeTolerance)) ShapeChanged(c);
    return;
  }
  if (!(BodyFrame(*rb->body_) * world).NearlyEquals(c.built_, kShapeTolerance)) ShapeChanged(c);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  b2Body* body = c.body_ ? c.body_->body_ : c.ownBody_;
  if (body)
    for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
  c.fixtures_.clear();
  if (c.body_) {
    auto& list = c.body_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c.body_->massDirty_ = true;
    c.body_ = nullptr;
  }
}

void PhysicsWorld::Report(Component& c, std::string_view problem, std::string& lastProblem) {
  if (problem == lastProblem) return;
  lastProblem = std::string(problem);
  if (problem.empty()) return;
  const std::string& type = TypeRegistry::Global().NameOf(c);
  GetLog().Warningf("Physics: {} on '{}' {}", type.empty() ? "component" : type, c.Owner().Path(), problem);
}

void PhysicsWorld::Rebuild(Collider2D& c) {
  if (c.physics_ != this) return;
  DestroyFixtures(c);
  Rigidbody2D* rb = BodyFor(c);
  b2Body* body = nullptr;
  if (rb) {
    if (c.ownBody_) b2_.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    body = rb->body_;
  } else {
    Pose2 pose = PoseOf(c.Owner());
    if (!pose.IsFinite()) {
      Report(c, "has a position that is not a number; it takes no part in physics", c.problem_);
      return;
    }
    if (!c.ownBody_) {
      b2BodyDef def;
      def.position = ToB2(pose.position);
      def.angle = pose.angle;
      c.ownBody_ = b2_.CreateBody(&def);
    } else {
      c.ownBody_->SetTransform(ToB2(pose.position), pose.angle);
    }
    body = c.ownBody_;
  }
  Affine2 toBody = BodyFrame(*body) * Affine2::FromMatrix(c.transform().LocalToWorld());
  c.built_ = toBody;
  if (!toBody.IsFinite()) {
    Report(c, "has a position or scale that is not a number; it takes no part in physics", c.problem_);
    return;
  }
  ShapeOutline local;
  c.BuildOutline(local);
  BuiltShapes shapes = BuildShapes(local.Mapped(toBody));
  Report(c, shapes.problem.empty() ? "" : shapes.problem + "; that shape takes no part in physics", c.problem_);

  b2FixtureDef def;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.isSensor = c.isTrigger_;
  def.density = 1;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  shapes.ForEach([&](const b2Shape& shape) {
    def.shape = &shape;
    c.fixtures_.push_back(body->CreateFixture(&def));
  });
  if (rb) {
    c.body_ = rb;
    rb->colliders_.push_back(&c);
    rb->massDirty_ = true;
  }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  b2Body& body = *rb.body_;
  if (body.GetType() != b2_dynamicBody) return;
  // Box2D weighs the shapes by area; the component's mass is what counts, spread the same way.
  body.ResetMassData();
  b2MassData md;
  body.GetMassData(&md);
  float mass = rb.mass_;
  if (md.mass > 0) {
    md.I *= mass / md.mass;
  } else {
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = mass;
  if (md.I - mass * b2Dot(md.center, md.center) <= 1e-6f * std::max(1.0f, md.I)) md.I = 0;
  body.SetMassData(&md);
}

void PhysicsWorld::BuildJoints() {
  jointsDirty_ = false;
  for (Joint2D* j : joints_)
    if (!j->joint_) BuildJoint(*j);
}

void PhysicsWorld::BuildJoint(Joint2D& j) {
  Rigidbody2D* own = nullptr;
  for (const auto& comp : j.Owner().Components())
    if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->physics_ == this) own = rb;
  if (!own) return Report(j, "needs an enabled Rigidbody2D on its object", j.problem_);
  Rigidbody2D* other = j.connectedBody_.Get();
  if (other == own) return Report(j, "is connected to its own body", j.problem_);
  if (other && !other->body_) return;  // made once the connected body takes part again
  b2Body* connected = other ? other->body_ : ground_;

  Vec2 anchorWorld = j.transform().TransformPoint(j.anchor_).xy();
  Vec2 connectedWorld;
  if (j.autoConfigure_) {
    connectedWorld = anchorWorld;
    j.connectedAnchor_ = other ? other->transform().InverseTransformPoint(anchorWorld).xy() : anchorWorld;
  } else {
    connectedWorld = other ? other->transform().TransformPoint(j.connectedAnchor_).xy() : j.connectedAnchor_;
  }
  auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  if (!finite(anchorWorld) || !finite(connectedWorld))
    return Report(j, "has an anchor that is not a number", j.problem_);
  Report(j, "", j.problem_);

  JointFrame frame;
  frame.own = own->body_;
  frame.connected = connected;
  frame.ownAnchor = FromB2(own->body_->GetLocalPoint(ToB2(anchorWorld)));
  frame.connectedAnchor = FromB2(connected->GetLocalPoint(ToB2(connectedWorld)));
  j.joint_ = j.Build(frame);
  if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
}

}  // namespace engine
