/*
 * Thin front of the 2D physics: nearly everything is forwarded to the PhysicsWorld held in impl_,
 * which owns the bodies, shapes and query buffers. What is decided here is input checking, turning
 * boxes and circles into world-space outlines, and the single-result forms, which run the matching
 * "all" query with a one-element buffer. Queries and steps pick up pending transform changes
 * inside PhysicsWorld, so callers need no SyncTransforms first.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

Physics2D::Physics2D(World& world) : EngineSystem(world, SystemPhase::Physics), impl_(std::make_unique<PhysicsWorld>(world)) {
  world.TrackTransformChanges();
}

// Defaulted here because the header only forward-declares PhysicsWorld, and unique_ptr needs the
// complete type to delete it.
Physics2D::~Physics2D() = default;

Vec2 Physics2D::Gravity() const { return FromB2(impl_->Box2D().GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) {
  // A NaN or infinity would spread through body velocities into positions, so the previous gravity
  // stays in force.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    world_.GetLog().Warning("Physics: gravity that is not a number; ignored");
    return;
  }
  impl_->Box2D().SetGravity(ToB2(gravity));
}

bool Physics2D::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

void Physics2D::SetLayerCollision(int a, int b, bool collide) { impl_->SetLayerCollision(a, b, collide); }

int Physics2D::OverlapPointAll(Vec2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results) {
  return impl_->OverlapPointAll(point, filter, results);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, const ContactFilter2D& filter) {
  Ref<Collider2D> nearest[1];
  // With room for one result, Fill keeps the lowest depth, then the lowest instance id.
  return impl_->OverlapPointAll(point, filter, nearest) > 0 ? nearest[0].Get() : nullptr;
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Ref<Collider2D>> results) {
  return impl_->OverlapCollider(collider, filter, results);
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Ref<Collider2D>> results, std::span<Vec3> positions) {
  // Fill writes one position per result without checking that span's size, so results is cut to
  // the shorter: 5 results with 3 positions give at most 3, and empty positions give 0.
  return impl_->OverlapCollider(collider, filter, results.first(std::min(results.size(), positions.size())),
                                positions);
}

int Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter2D& filter,
                          std::span<Ref<Collider2D>> results) {
  // Written as a negated test so that a NaN size is refused too.
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(angleDegrees)) {
    world_.GetLog().Warningf("Physics: box query of size ({}, {}); nothing found", size.x, size.y);
    return 0;
  }
  Vec2 h = size * 0.5f;
  ShapeOutline box;
  // Counter-clockwise about the origin: size (4, 2) gives (-2, -1), (2, -1), (2, 1), (-2, 1). The
  // mapping then turns and moves them into world space.
  box.areas.push_back({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
  return impl_->OverlapOutline(box.Mapped(Affine2::Rigid(center, angleDegrees * math::kDeg2Rad)), filter, results);
}

int Physics2D::OverlapCircle(Vec2 center, float radius, const ContactFilter2D& filter,
                             std::span<Ref<Collider2D>> results) {
  if (!(radius > 0)) {
    world_.GetLog().Warningf("Physics: circle query of radius {}; nothing found", radius);
    return 0;
  }
  ShapeOutline circle;
  circle.circles.push_back({center, radius});
  return impl_->OverlapOutline(circle, filter, results);
}

// PhysicsWorld normalises the direction: (3, 4) with distance 10 ends (6, 8) from the origin.
int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                          std::span<RaycastHit2D> results) {
  return impl_->RaycastAll(origin, direction, distance, filter, results);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter) {
  RaycastHit2D nearest[1];
  impl_->RaycastAll(origin, direction, distance, filter, nearest);
  // Without a hit nothing is written, so this is a default RaycastHit2D.
  return nearest[0];
}

void Physics2D::SyncTransforms() { impl_->Sync(); }

void Physics2D::Simulate(float seconds) { impl_->Step(seconds); }

const b2World& Physics2D::Box2DWorld() const { return impl_->Box2D(); }

void Physics2D::OnFixedStep() { impl_->Step(static_cast<float>(world_.FixedDeltaTime())); }

void Physics2D::OnComponentDestroyed(Component& component) { impl_->Forget(component); }

void Physics2D::OnLayerChanged(SceneObject& object) { impl_->LayerChanged(object); }

}  // namespace engine
