/*
 * Carries changes from the scene into Box2D. Sync takes the transforms that changed, moves the
 * bodies, checks the place of the affected colliders on their bodies, then rebuilds queued shapes,
 * applies masses and makes joints; later stages rely on the earlier ones. A collider with no
 * Rigidbody2D on its object or above gets a static body of its own. While no body is dynamic,
 * those static bodies are parked: disabled in Box2D, with their shapes held in trees chosen by
 * layer and refreshed lazily after moves.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexQuad.h"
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

// Affine2::InverseRigid(position, angle), from the sine and cosine Box2D already keeps.
Affine2 BodyFrame(const b2Body& body) {
  // Box2D's transform maps body to world; this is its inverse, with the rotation transposed. For a
  // body at (3, 0) turned 90 degrees, cs = 0 and sn = 1, so the world origin lands at (0, 3) on
  // the body.
  const b2Transform& xf = body.GetTransform();
  float cs = xf.q.c, sn = xf.q.s, x = xf.p.x, y = xf.p.y;
  return {cs, -sn, sn, cs, -(cs * x + sn * y), sn * x - cs * y};
}

}  // namespace

void PhysicsWorld::Sync() {
  // A nested call would disturb the lists being walked here, and Box2D must not be changed while
  // it steps.
  if (syncing_ || stepping_) return;
  syncing_ = true;
  // Switched before anything is rebuilt, because Rebuild creates static bodies enabled or disabled
  // according to parked_.
  if ((dynamicBodies_ == 0) != parked_) SetParked(dynamicBodies_ == 0);
  world_.TakeChangedTransforms(changed_);
  const auto& changed = changed_;
  // Bodies first: a collider's place on its body is measured from the body's new pose.
  if (!bodies_.empty())
    for (auto& ref : changed)
      if (SceneObject* o = ref.Get())
        if (const ObjectPhysics* p = PhysicsOf(*o))
          for (Rigidbody2D* rb : p->bodies) SyncBody(*rb);
  for (auto& ref : changed)
    if (SceneObject* o = ref.Get())
      if (const ObjectPhysics* p = PhysicsOf(*o))
        for (Collider2D* c : p->colliders) SyncCollider(*c);
  // Adding a body changes who owns the colliders below it without any transform changing, so all
  // colliders are checked.
  if (attachmentsDirty_) {
    attachmentsDirty_ = false;
    for (const Entry& e : colliders_)
      if (BodyFor(*e.collider) != e.collider->body_) ShapeChanged(*e.collider);
  }
  auto dirty = std::move(dirty_);
  dirty_.clear();
  // Flags and queue are reset before the rebuilds, so a shape change noted from here on is queued
  // again rather than lost.
  for (Collider2D* c : dirty) c->dirty_ = false;
  for (Collider2D* c : dirty) Rebuild(*c);
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) ApplyMass(*rb);
  if (jointsDirty_) BuildJoints();
  changed_.clear();
  syncing_ = false;
}

// The nearest object upward, starting with the collider's own, that has a registered body decides;
// null means the collider needs a static body of its own.
Rigidbody2D* PhysicsWorld::BodyFor(const Collider2D& c) const {
  if (bodies_.empty()) return nullptr;
  for (const SceneObject* o = &c.Owner(); o; o = o->Parent())
    if (const ObjectPhysics* p = PhysicsOf(*o); p && !p->bodies.empty()) return p->bodies.front();
  return nullptr;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  Pose2 pose = PoseOf(rb.Owner());
  // WriteBack records the pose it wrote as agreed, so poses that came from Box2D are not sent back
  // to it.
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
  Entry& entry = colliders_[c.slot_];
  float& z = entry.z;
  // A dirty collider is rebuilt anyway, so the search for its body is skipped and only its stored
  // position is refreshed.
  Rigidbody2D* rb = c.dirty_ ? nullptr : BodyFor(c);
  if (c.dirty_ || rb != c.body_) {
    Vec3 at = c.transform().Position();
    z = at.z;
    entry.xy = at.xy();
    return ShapeChanged(c);
  }
  Affine2 world = Affine2::FromMatrix(c.transform().LocalToWorld());
  if (!rb) {
    const float wasZ = z;
    Pose2 pose = PoseOf(c.Owner(), z);
    entry.xy = pose.position;
    if (!pose.IsFinite() || !c.ownBody_) return ShapeChanged(c);
    b2Body& body = *c.ownBody_;
    if (FromB2(body.GetPosition()) != pose.position || body.GetAngle() != pose.angle) {
      body.SetTransform(ToB2(pose.position), pose.angle);
      if (parked_) NoteParkedMove(c);
    } else if (parked_ && DepthIdKey(wasZ, entry.id) != DepthIdKey(z, entry.id)) {
      // Only its depth changed: the grids hold it by depth.
      NoteParkedMove(c);
    }
    // The body follows a plain move or turn, which leaves the map to it unchanged, so the fixtures
    // survive. Scaling from 1 to 2 shifts the map far beyond 1e-4 and queues a rebuild.
    if (!(BodyFrame(body) * world).NearlyEquals(c.built_, kShapeTolerance)) ShapeChanged(c);
    return;
  }
  Vec3 at = c.transform().Position();
  z = at.z;
  entry.xy = at.xy();
  if (!(BodyFrame(*rb->body_) * world).NearlyEquals(c.built_, kShapeTolerance)) ShapeChanged(c);
}

// Most colliders are boxes that stay convex quadrilaterals on their bodies: their one polygon is made
// here as BuildShapes makes it, without the outline's allocations. False for every other shape.
bool PhysicsWorld::PlainBox(const Collider2D& c, const Affine2& toBody, b2PolygonShape& out) {
  Vec2 local[4], mapped[4], piece[4];
  float edgeRadius = 0;
  if (!c.BoxCorners(local, edgeRadius)) return false;
  for (int i = 0; i < 4; ++i) mapped[i] = toBody.Apply(local[i]);
  if (!shape::PlainQuad(mapped, piece)) return false;
  b2Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ToB2(piece[i]);
  if (!SetConvexQuad(out, corners)) out.Set(corners, 4);
  float rounding = edgeRadius * toBody.RadiusScale();
  // A zero, negative or non-finite rounding ends up as Box2D's usual polygon skin, and one thinner
  // than that skin is raised to it.
  rounding = std::isfinite(rounding) && rounding > 0 ? rounding : 0;
  out.m_radius = std::max(rounding, b2_polygonRadius);
  return true;
}

// --- Parking ---------------------------------------------------------------------------------------

void PhysicsWorld::SetParked(bool parked) {
  parked_ = parked;
  for (const Entry& e : colliders_) {
    Collider2D& c = *e.collider;
    if (!c.ownBody_) continue;
    if (parked)
      Park(c);
    else
      Unpark(c);
  }
}

void PhysicsWorld::Park(Collider2D& c) {
  // Disabling a body takes its shapes out of Box2D's broad phase; the parked trees hold them
  // instead.
  c.ownBody_->SetEnabled(false);
  PlaceParkedProxies(c);
}

// Expects parkedProxies_ to be empty: FlushParkedMoves pairs proxy i with fixture i, which holds
// because they are added in fixture order.
void PhysicsWorld::PlaceParkedProxies(Collider2D& c) {
  const b2Transform& xf = c.ownBody_->GetTransform();
  const int tree = ParkedTreeOf(colliders_[c.slot_].layer);
  for (b2Fixture* f : c.fixtures_) {
    const int32_t place = NewParkedShape(tree);
    NoteParkedShape(tree, place, f, static_cast<uint32_t>(c.slot_), xf);
    c.parkedProxies_.push_back(place);
    ++parkedCounts_[tree];
  }
}

void PhysicsWorld::Unpark(Collider2D& c) {
  DropParkedProxies(c);
  c.ownBody_->SetEnabled(true);
}

// Must run while the entry still has the layer the proxies were placed with, or the wrong tree is
// searched. A collider without proxies changes no tree or count, so DestroyFixtures calls it for
// parked and unparked ones alike.
void PhysicsWorld::DropParkedProxies(Collider2D& c) {
  const int tree = ParkedTreeOf(colliders_[c.slot_].layer);
  for (int place : c.parkedProxies_) ForgetParkedShape(tree, place);
  parkedCounts_[tree] -= static_cast<int>(c.parkedProxies_.size());
  c.parkedProxies_.clear();
  if (c.parkedMoved_) parkedMoves_.erase(std::remove(parkedMoves_.begin(), parkedMoves_.end(), &c), parkedMoves_.end());
  c.parkedMoved_ = false;
}

// Only marks the shapes as out of date, so several moves before the next flush cost one refresh.
void PhysicsWorld::NoteParkedMove(Collider2D& c) {
  if (c.parkedMoved_) return;
  c.parkedMoved_ = true;
  parkedMoves_.push_back(&c);
}

// Refreshes moved shapes in the trees but leaves the querying collider waiting. With A, B and C
// queued and B querying, A and C are refreshed and the list shrinks to B, whose flag stays set so
// that it is not queued twice.
void PhysicsWorld::FlushParkedMoves(const Collider2D* querying) {
  size_t kept = 0;
  for (Collider2D* c : parkedMoves_) {
    if (c == querying) {
      parkedMoves_[kept++] = c;
      continue;
    }
    c->parkedMoved_ = false;
    const b2Transform& xf = c->ownBody_->GetTransform();
    const int tree = ParkedTreeOf(colliders_[c->slot_].layer);
    for (size_t i = 0; i < c->fixtures_.size(); ++i)
      NoteParkedShape(tree, c->parkedProxies_[i], c->fixtures_[i], static_cast<uint32_t>(c->slot_), xf);
  }
  parkedMoves_.resize(kept);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  DropParkedProxies(c);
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
  // An empty problem clears the memory without logging, so a lasting problem is logged once, and
  // one that returns after being cured is logged again.
  lastProblem = std::string(problem);
  if (problem.empty()) return;
  const std::string& type = TypeRegistry::Global().NameOf(c);
  GetLog().Warningf("Physics: {} on '{}' {}", type.empty() ? "component" : type, c.Owner().Path(), problem);
}

void PhysicsWorld::Rebuild(Collider2D& c) {
  if (c.physics_ != this) return;
  DestroyFixtures(c);
  colliders_[c.slot_].trigger = c.isTrigger_;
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
      def.enabled = !parked_;
      c.ownBody_ = b2_.CreateBody(&def);
    } else {
      c.ownBody_->SetTransform(ToB2(pose.position), pose.angle);
    }
    body = c.ownBody_;
  }
  // Box2D bodies have no scale, so scale and any offset from the body are worked into the shape
  // itself.
  Affine2 toBody = BodyFrame(*body) * Affine2::FromMatrix(c.transform().LocalToWorld());
  c.built_ = toBody;
  if (!toBody.IsFinite()) {
    Report(c, "has a position or scale that is not a number; it takes no part in physics", c.problem_);
    return;
  }
  b2FixtureDef def;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.isSensor = c.isTrigger_;
  // Equal density makes mass follow area; ApplyMass then scales the total to the component's mass.
  def.density = 1;
  def.userData.pointer = c.slot_;
  b2PolygonShape box;
  if (PlainBox(c, toBody, box)) {
    // The shape the outline below would build, made without building the outline.
    Report(c, "", c.problem_);
    def.shape = &box;
    c.fixtures_.push_back(body->CreateFixture(&def));
  } else {
    ShapeOutline local;
    c.BuildOutline(local);
    BuiltShapes shapes = BuildShapes(local.Mapped(toBody));
    Report(c, shapes.problem.empty() ? "" : shapes.problem + "; that shape takes no part in physics", c.problem_);
    shapes.ForEach([&](const b2Shape& shape) {
      def.shape = &shape;
      c.fixtures_.push_back(body->CreateFixture(&def));
    });
  }
  if (!rb && parked_) PlaceParkedProxies(c);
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
    // Shapes weighing 4 with I = 8, given a mass of 2, end with I = 8 * 2 / 4 = 4; their centre
    // stays.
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
  // A joint that cannot be made is tried again when a body or joint is added or a joint changes,
  // as those set the flag again.
  jointsDirty_ = false;
  for (Joint2D* j : joints_)
    if (!j->joint_) BuildJoint(*j);
}

void PhysicsWorld::BuildJoint(Joint2D& j) {
  const ObjectPhysics* p = PhysicsOf(j.Owner());
  Rigidbody2D* own = p && !p->bodies.empty() ? p->bodies.back() : nullptr;
  if (!own) return Report(j, "needs an enabled Rigidbody2D on its object", j.problem_);
  Rigidbody2D* other = j.connectedBody_.Get();
  if (other == own) return Report(j, "is connected to its own body", j.problem_);
  if (other && !other->body_) return;  // made once the connected body takes part again
  b2Body* connected = other ? other->body_ : ground_;

  Vec2 anchorWorld = j.transform().TransformPoint(j.anchor_).xy();
  Vec2 connectedWorld;
  if (j.autoConfigure_) {
    connectedWorld = anchorWorld;
    // With the anchor at (5, 1) and an unturned, unscaled connected object at (3, 0), the stored
    // anchor becomes (2, 1). Without a connected body it is a world position on ground_.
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
  // Box2D's local points know no scale, so both anchors go through world space, where the
  // transforms have already applied it.
  frame.ownAnchor = FromB2(own->body_->GetLocalPoint(ToB2(anchorWorld)));
  frame.connectedAnchor = FromB2(connected->GetLocalPoint(ToB2(connectedWorld)));
  j.joint_ = j.Build(frame);
  if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
}

}  // namespace engine
