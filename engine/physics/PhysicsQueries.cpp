#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOutline.h"

// Point, shape and ray queries. Candidates come from Box2D's broad-phase tree, are tested exactly
// against each fixture, filtered, and sorted nearest first so that results do not depend on the
// tree's layout.

namespace engine {

namespace {

// Rays longer than this are cut, so that Box2D's tree arithmetic stays finite.
constexpr float kMaxRayDistance = 1e5f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

template <class F>
class QueryCallback final : public b2QueryCallback {
 public:
  explicit QueryCallback(F f) : f_(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    f_(fixture);
    return true;
  }

 private:
  F f_;
};

template <class F>
void Query(b2World& world, const b2AABB& box, F f) {
  QueryCallback<F> callback(std::move(f));
  world.QueryAABB(&callback, box);
}

}  // namespace

bool PhysicsWorld::Passes(const Collider2D& c, const ContactFilter2D& filter, float& z) const {
  return PassesKind(c, filter) && PassesDepth(c, filter, z);
}

bool PhysicsWorld::PassesKind(const Collider2D& c, const ContactFilter2D& filter) const {
  return filter.PassesLayer(c.Layer()) && (filter.useTriggers || !c.IsTrigger());
}

bool PhysicsWorld::PassesDepth(const Collider2D& c, const ContactFilter2D& filter, float& z) const {
  z = c.transform().Position().z;
  return filter.PassesDepth(z);
}

void PhysicsWorld::Sort(std::vector<Found>& found) const {
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    if (a.z != b.z) return a.z < b.z;
    return a.id < b.id;
  });
  // A collider made of several fixtures is listed once, at its nearest. Short lists (the usual
  // case) are checked in place; long ones through a set.
  constexpr size_t kScanLimit = 32;
  size_t kept = 0;
  if (found.size() <= kScanLimit) {
    for (size_t i = 0; i < found.size(); ++i) {
      bool known = false;
      for (size_t j = 0; j < kept && !known; ++j) known = found[j].collider == found[i].collider;
      if (!known) found[kept++] = found[i];
    }
  } else {
    std::unordered_set<const Collider2D*> seen;
    for (size_t i = 0; i < found.size(); ++i)
      if (seen.insert(found[i].collider).second) found[kept++] = found[i];
  }
  found.resize(kept);
}

int PhysicsWorld::Fill(std::vector<Found>& found, std::span<Ref<Collider2D>> results) const {
  Sort(found);
  size_t n = std::min(found.size(), results.size());
  for (size_t i = 0; i < n; ++i) results[i] = found[i].collider;
  return static_cast<int>(n);
}

void PhysicsWorld::PointCandidates(b2Vec2 p, const ContactFilter2D& filter, std::vector<Found>& out) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  Query(b2_, box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    float z = 0;
    if (c && f->TestPoint(p) && Passes(*c, filter, z)) out.push_back({c, z, c->InstanceId()});
  });
}

int PhysicsWorld::OverlapPointAll(Vec2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results) {
  if (!Finite(point)) {
    GetLog().Warning("Physics: point query at a point that is not a number; nothing found");
    return 0;
  }
  Sync();
  std::vector<Found> found;
  PointCandidates(ToB2(point), filter, found);
  return Fill(found, results);
}

bool PhysicsWorld::ColliderContains(const Collider2D& c, Vec2 point) {
  if (!Finite(point)) return false;
  Sync();
  for (const b2Fixture* f : c.fixtures_)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

int PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::span<Ref<Collider2D>> results) {
  Sync();
  ShapeOutline local;
  collider.BuildOutline(local);
  ShapeOutline outline = local.Mapped(Affine2::FromMatrix(collider.transform().LocalToWorld()));
  BuiltShapes shapes = BuildShapes(outline);
  std::vector<Found> found;
  ShapeCandidates(shapes, filter, &collider, found);
  return Fill(found, results);
}

int PhysicsWorld::OverlapOutline(const ShapeOutline& outline, const ContactFilter2D& filter,
                                 std::span<Ref<Collider2D>> results) {
  BuiltShapes shapes = BuildShapes(outline);
  if (!shapes.problem.empty()) {
    GetLog().Warningf("Physics: overlap query shape {}; nothing found", shapes.problem);
    return 0;
  }
  Sync();
  std::vector<Found> found;
  ShapeCandidates(shapes, filter, nullptr, found);
  return Fill(found, results);
}

void PhysicsWorld::ShapeCandidates(const BuiltShapes& shapes, const ContactFilter2D& filter, const Collider2D* querying,
                                   std::vector<Found>& out) {
  const Rigidbody2D* own = querying ? querying->AttachedRigidbody() : nullptr;
  b2Transform identity;
  identity.SetIdentity();
  shapes.ForEach([&](const b2Shape& shape) {
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    Query(b2_, box, [&](b2Fixture* f) {
      Collider2D* c = ColliderOf(f);
      if (!c || c == querying || (own && c->body_ == own)) return;
      // The cheap tests of the filter first: most colliders near a dragged object are on other layers.
      float z = 0;
      if (PassesKind(*c, filter) &&
          b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()) &&
          PassesDepth(*c, filter, z))
        out.push_back({c, z, c->InstanceId()});
    });
  });
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                             std::span<RaycastHit2D> results) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    GetLog().Warning("Physics: ray query with a value that is not a number; nothing found");
    return 0;
  }
  Sync();
  float length = direction.Length();
  Vec2 unit = length > 0 ? direction / length : Vec2{};
  float reach = std::min(std::max(distance, 0.0f), kMaxRayDistance);
  // Colliders around the origin are hit where the ray starts.
  std::vector<Found> found;
  PointCandidates(ToB2(origin), filter, found);
  for (Found& f : found) {
    f.point = ToB2(origin);
    f.normal = ToB2(-unit);
  }
  if (length > 0 && reach > 0) {
    struct Callback final : b2RayCastCallback {
      PhysicsWorld* self;
      const ContactFilter2D* filter;
      std::vector<Found>* found;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        float z = 0;
        if (c && self->Passes(*c, *filter, z)) found->push_back({c, z, c->InstanceId(), fraction, point, normal});
        return 1;  // go on: every hit along the ray is wanted
      }
    } callback;
    callback.self = this;
    callback.filter = &filter;
    callback.found = &found;
    b2_.RayCast(&callback, ToB2(origin), ToB2(origin + unit * reach));
  }
  Sort(found);
  size_t n = std::min(found.size(), results.size());
  for (size_t i = 0; i < n; ++i) {
    RaycastHit2D& hit = results[i];
    hit.collider = found[i].collider;
    hit.point = FromB2(found[i].point);
    hit.normal = FromB2(found[i].normal);
    hit.fraction = found[i].fraction;
    hit.distance = found[i].fraction * reach;
  }
  return static_cast<int>(n);
}

}  // namespace engine
