/*
 * Holds what all 2D colliders share and keeps the physics world in step with it. Shape edits go
 * through ShapeChanged, which asks for a rebuild, while friction and bounciness are written
 * straight to the existing fixtures. OnEnable registers the collider and OnDisable removes it;
 * physics_ is null outside that span. Bounds and AttachedRigidbody work from the transform and the
 * object tree, so they need no registration.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

namespace {
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

void Collider2D::SetIsTrigger(bool trigger) {
  // An unchanged value returns early to spare a rebuild of the fixtures.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = NonNegative(friction);
  for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = NonNegative(bounciness);
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

int Collider2D::Layer() const { return Owner().Layer(); }

void Collider2D::ShapeChanged() {
  // An unregistered collider has no fixtures to rebuild; the new values are simply kept in its
  // fields.
  if (physics_) physics_->ShapeChanged(*this);
}

Bounds2D Collider2D::Bounds() const {
  const Affine2 toWorld = Affine2::FromMatrix(transform().LocalToWorld());
  // With no usable shape point the result stays an empty box at the object's position.
  Vec2 centre = transform().Position().xy();
  bool any = false;
  Bounds2D b{centre, centre};
  auto add = [&](Vec2 p, float r) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) return;
    Bounds2D around{{p.x - r, p.y - r}, {p.x + r, p.y + r}};
    // The first point replaces the starting box instead of growing it. A unit box offset by (10,
    // 0) from an object at the origin thus spans x 9.5 to 10.5, not 0 to 10.5.
    if (!any) {
      b = around;
      any = true;
      return;
    }
    b.min = {std::min(b.min.x, around.min.x), std::min(b.min.y, around.min.y)};
    b.max = {std::max(b.max.x, around.max.x), std::max(b.max.y, around.max.y)};
  };
  // Plain boxes, most colliders, are mapped corner by corner without building an outline.
  Vec2 corners[4];
  float edgeRadius = 0;
  if (BoxCorners(corners, edgeRadius)) {
    // The corners are still local here, so the radius has to be scaled by hand to match the mapped
    // points.
    const float r = std::max(0.0f, edgeRadius * toWorld.RadiusScale());
    for (Vec2 p : corners) add(toWorld.Apply(p), r);
    return b;
  }
  ShapeOutline local;
  BuildOutline(local);
  ShapeOutline outline = local.Mapped(toWorld);
  float r = std::max(0.0f, outline.edgeRadius);
  for (const auto& path : outline.areas)
    for (Vec2 p : path) add(p, r);
  for (const auto& path : outline.chains)
    for (Vec2 p : path) add(p, r);
  for (const auto& c : outline.circles) add(c.center, std::max(0.0f, c.radius));
  return b;
}

bool Collider2D::OverlapPoint(Vec2 point) const { return physics_ && physics_->ColliderContains(*this, point); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  // The same rule the physics world uses: the first enabled body on an active object upward.
  for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
    // An inactive object is passed over, but the walk goes on to its parents.
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->Enabled() && SceneObject::IsLive(*rb)) return rb;
  }
  return nullptr;
}

bool Collider2D::BoxCorners(Vec2 (&)[4], float&) const { return false; }

// Going through SetOffset also reports the change, which covers the fields an override copied
// before calling this.
void Collider2D::CopyShapeFrom(const Collider2D& other) { SetOffset(other.offset_); }

void Collider2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, isTrigger_);
  ENGINE_FIELD(v, friction_);
  ENGINE_FIELD(v, bounciness_);
  ENGINE_FIELD(v, offset_);
}

void Collider2D::OnEnable() {
  // Values filled in through VisitFields bypass the setters, so they are clamped here before
  // registration.
  friction_ = NonNegative(friction_);
  bounciness_ = NonNegative(bounciness_);
  GetWorld().System<Physics2D>().Impl().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

}  // namespace engine
