#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// One physics step: moves asked for, the Box2D step, poses written back to the transforms, then the
// contact callbacks of the step. Box2D reports contacts while it steps (and when fixtures go away);
// they are only noted then and delivered afterwards through weak handles, so a callback that
// destroys something never leaves Box2D or this code holding freed memory.

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
  auto lo = static_cast<uint32_t>(std::min(a.InstanceId(), b.InstanceId()));
  auto hi = static_cast<uint32_t>(std::max(a.InstanceId(), b.InstanceId()));
  return (static_cast<uint64_t>(lo) << 32) | hi;
}

// Hands Box2D's contact manager only the new broad-phase pairs that can become contacts: Box2D
// makes none unless a dynamic body takes part, so it need not look at the others.
struct PairSieve {
  b2ContactManager* manager;
  static bool Dynamic(void* proxy) {
    return static_cast<const b2FixtureProxy*>(proxy)->fixture->GetBody()->GetType() == b2_dynamicBody;
  }
  void AddPair(void* a, void* b) {
    if (Dynamic(a) || Dynamic(b)) manager->AddPair(a, b);
  }
};

int Depth(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

void PhysicsWorld::Step(float seconds) {
  if (stepping_ || dispatching_) {
    GetLog().Warning("Physics: a step was asked for from inside a physics step or callback; ignored");
    return;
  }
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  Sync();
  stepping_ = true;
  struct Saved {
    Rigidbody2D* rb;
    b2Vec2 velocity;
    float angularVelocity;
    b2Vec2 target;
    float angle;
  };
  std::vector<Saved> moved;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->hasMove_ && !rb->hasTurn_) continue;
    b2Body& body = *rb->body_;
    b2Vec2 target = rb->hasMove_ ? ToB2(rb->moveTarget_) : body.GetPosition();
    float angle = rb->hasTurn_ ? rb->turnTarget_ : body.GetAngle();
    rb->hasMove_ = rb->hasTurn_ = false;
    if (body.GetType() == b2_staticBody || !body.IsEnabled()) {
      body.SetTransform(target, angle);
      continue;
    }
    // Reach the pose over this step with a velocity, so that contacts push what is in the way.
    moved.push_back({rb, body.GetLinearVelocity(), body.GetAngularVelocity(), target, angle});
    body.SetLinearVelocity((1.0f / seconds) * (target - body.GetPosition()));
    body.SetAngularVelocity((angle - body.GetAngle()) / seconds);
    body.SetAwake(true);
  }
  ++stepIndex_;
  // Only bodies that move by themselves need the solver (Box2D makes contacts only where a dynamic
  // body takes part); without one a step would walk every static body of the scene, and a scene of
  // draggable props has hundreds, to find nothing.
  bool anyMoving = false;
  for (Rigidbody2D* rb : bodies_) anyMoving = anyMoving || rb->body_->GetType() != b2_staticBody;
  if (anyMoving) {
    b2_.Step(seconds, kVelocityIterations, kPositionIterations);
  } else {
    // The broad phase still has to take in the moved proxies, or its move buffer keeps growing and
    // every later proxy removal searches it; none of its pairs can become a contact.
    UpdatePairs();
  }
  for (const Saved& s : moved) {
    // Box2D caps the distance a body travels in one step; a kinematic body still ends on its target.
    if (s.rb->body_->GetType() == b2_kinematicBody) s.rb->body_->SetTransform(s.target, s.angle);
    s.rb->body_->SetLinearVelocity(s.velocity);
    s.rb->body_->SetAngularVelocity(s.angularVelocity);
  }
  stepping_ = false;
  WriteBack();
  Sync();  // kinematic children of moved bodies follow at once; our own writes change nothing
  GatherContactPoints();
  dispatching_ = true;
  Dispatch();
  dispatching_ = false;
}

void PhysicsWorld::UpdatePairs() {
  auto& manager = const_cast<b2ContactManager&>(b2_.GetContactManager());
  PairSieve sieve{&manager};
  manager.m_broadPhase.UpdatePairs(&sieve);
}

void PhysicsWorld::WriteBack() {
  std::vector<std::pair<int, Rigidbody2D*>> moved;
  for (Rigidbody2D* rb : bodies_) {
    const b2Body& body = *rb->body_;
    if (body.GetType() == b2_staticBody) continue;
    if (FromB2(body.GetPosition()) == rb->agreedBodyPosition_ && body.GetAngle() == rb->agreedBodyAngle_) continue;
    moved.emplace_back(Depth(rb->Owner()), rb);
  }
  // Parents first, so that a child's pose written later is not moved again by its parent's.
  std::stable_sort(moved.begin(), moved.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : moved) {
    const b2Body& body = *rb->body_;
    Vec2 p = FromB2(body.GetPosition());
    float angle = body.GetAngle();
    Transform& t = rb->transform();
    t.SetPosition({p.x, p.y, t.Position().z});
    if (angle != rb->agreedBodyAngle_) {
      float turn = (angle - PoseOf(rb->Owner()).angle) * math::kRad2Deg;
      t.SetRotation(Quat::AngleAxis(turn, Vec3::Forward()) * t.Rotation());
    }
    rb->agreedBodyPosition_ = p;
    rb->agreedBodyAngle_ = angle;
    Pose2 written = PoseOf(rb->Owner());
    rb->agreedTransformPosition_ = written.position;
    rb->agreedTransformAngle_ = written.angle;
  }
}

// --- Contacts --------------------------------------------------------------------------------------

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  uint64_t key = PairKey(*a, *b);
  Pair& pair = pairs_[key];
  if (pair.touching++ > 0) return;
  if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
  pair.a = a;
  pair.b = b;
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  pair.since = stepIndex_;
  events_.push_back({Phase::Enter, key, pair.a, pair.b, pair.trigger});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  auto it = pairs_.find(PairKey(*a, *b));
  if (it == pairs_.end() || --it->second.touching > 0) return;
  events_.push_back({Phase::Exit, it->first, it->second.a, it->second.b, it->second.trigger});
  pairs_.erase(it);
}

void PhysicsWorld::GatherContactPoints() {
  for (auto& [key, pair] : pairs_) {
    pair.points.clear();
    pair.normals.clear();
    pair.separations.clear();
  }
  for (b2Contact* c = b2_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) continue;
    auto it = pairs_.find(PairKey(*a, *b));
    if (it == pairs_.end()) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; the pair keeps it from its own a to b.
    b2Vec2 normal = it->second.a.Get() == a ? wm.normal : -wm.normal;
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
      it->second.points.push_back(wm.points[i]);
      it->second.normals.push_back(normal);
      it->second.separations.push_back(wm.separations[i]);
    }
  }
}

void PhysicsWorld::Dispatch() {
  // Stays go to pairs that touched before this step; their keys are taken first because callbacks
  // may end contacts.
  std::vector<uint64_t> stays;
  for (auto& [key, pair] : pairs_)
    if (pair.since < stepIndex_) stays.push_back(key);
  auto events = std::move(events_);
  events_.clear();
  for (const Event& e : events) Deliver(e);
  for (uint64_t key : stays) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    Deliver({Phase::Stay, key, it->second.a, it->second.b, it->second.trigger});
  }
}

namespace {

// Every live, enabled component of the object that owns the collider and of the object of its body.
std::vector<Ref<Component>> Receivers(Collider2D& collider) {
  std::vector<Ref<Component>> out;
  auto add = [&](SceneObject& o) {
    for (const auto& c : o.Components())
      if (SceneObject::IsLive(*c)) out.emplace_back(c.get());
  };
  add(collider.Owner());
  if (Rigidbody2D* rb = collider.AttachedRigidbody(); rb && &rb->Owner() != &collider.Owner()) add(rb->Owner());
  return out;
}

void SendTrigger(Collider2D& self, const Ref<Collider2D>& other, int phase) {
  for (auto& ref : Receivers(self)) {
    Component* c = ref.Get();
    Collider2D* o = other.Get();
    if (!o) return;
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (phase == 0) c->OnTriggerEnter(*o);
    if (phase == 1) c->OnTriggerStay(*o);
    if (phase == 2) c->OnTriggerExit(*o);
  }
}

}  // namespace

void PhysicsWorld::Deliver(const Event& e) {
  int phase = e.phase == Phase::Enter ? 0 : e.phase == Phase::Stay ? 1 : 2;
  // Both sides in turn; a side whose collider is gone by then gets nothing.
  for (int side = 0; side < 2; ++side) {
    const Ref<Collider2D>& selfRef = side == 0 ? e.a : e.b;
    const Ref<Collider2D>& otherRef = side == 0 ? e.b : e.a;
    Collider2D* self = selfRef.Get();
    Collider2D* other = otherRef.Get();
    if (!self || !other) return;
    if (e.trigger) {
      SendTrigger(*self, otherRef, phase);
      continue;
    }
    Collision2D collision;
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other->AttachedRigidbody();
    collision.otherRigidbody = self->AttachedRigidbody();
    auto velocity = [](Rigidbody2D* rb) { return rb && rb->body_ ? FromB2(rb->body_->GetLinearVelocity()) : Vec2{}; };
    collision.relativeVelocity = velocity(collision.rigidbody) - velocity(collision.otherRigidbody);
    if (e.phase != Phase::Exit)
      if (auto it = pairs_.find(e.key); it != pairs_.end()) {
        const Pair& pair = it->second;
        // Stored normals point from a to b; each side gets the one pointing toward itself.
        float sign = side == 0 ? -1.0f : 1.0f;
        for (size_t i = 0; i < pair.points.size(); ++i)
          collision.contacts.push_back(
              {FromB2(pair.points[i]), FromB2(sign * pair.normals[i]), pair.separations[i]});
      }
    for (auto& ref : Receivers(*self)) {
      Component* c = ref.Get();
      if (!selfRef.Get() || !otherRef.Get()) return;
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (e.phase == Phase::Enter) c->OnCollisionEnter(collision);
      if (e.phase == Phase::Stay) c->OnCollisionStay(collision);
      if (e.phase == Phase::Exit) c->OnCollisionExit(collision);
    }
  }
}

}  // namespace engine
