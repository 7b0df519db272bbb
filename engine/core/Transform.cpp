/*
 * Keeps local poses and works out world values lazily: a getter tests its bit in cached_, computes
 * through the parent chain on a miss, stores the result and calls Cached. Setters write local
 * values and call Changed, which drops the cached values from here down and tells the World.
 * World-space setters first convert their input to local space under the current parent. The cache
 * rests on one rule: below a stale transform all are stale, so a fresh one has only fresh
 * ancestors.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::Changed() {
  WorldChanged();
  owner_->GetWorld().NotifyTransformChanged(*owner_);
}

void Transform::WorldChanged() {
  if (stale_) return;
  stale_ = true;
  cached_ = 0;
  for (auto& child : owner_->children_) child->transform_.WorldChanged();
}

void Transform::Cached(unsigned char value) const {
  cached_ |= value;
  // Stops at the first fresh transform, whose ancestors are fresh too. Reading C's world position
  // in A/B/C clears the flag on all three; if A stayed stale, a later move of A would end at A and
  // leave C's old value in the cache.
  for (const Transform* t = this; t && t->stale_; t = t->Parent()) t->stale_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(Quat r) {
  localRotation_ = r.Normalized();
  Changed();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Changed();
}

void Transform::SetLocalPose(Vec3 p, Quat r) {
  localPosition_ = p;
  localRotation_ = r.Normalized();
  Changed();
}

Transform::WorldValues& Transform::Values() const {
  if (!values_) values_ = std::make_unique<WorldValues>();
  return *values_;
}

Mat4 Transform::LocalToWorld() const {
  if (!(cached_ & kMatrix)) {
    Mat4 m = LocalMatrix();
    // Ancestors multiply from the left, nearest first: for A/B/C the result is A * B * C, which
    // takes a point from C's space to the world.
    for (SceneObject* p = owner_->Parent(); p; p = p->Parent()) m = p->transform().LocalMatrix() * m;
    Values().localToWorld = m;
    Cached(kMatrix);
  }
  return values_->localToWorld;
}

Mat4 Transform::WorldToLocal() const {
  if (!(cached_ & kInverse)) {
    Values().worldToLocal = LocalToWorld().Inverse();
    Cached(kInverse);
  }
  return values_->worldToLocal;
}

Vec3 Transform::Position() const {
  if (!(cached_ & kPosition)) {
    SceneObject* p = owner_->Parent();
    // An object's own rotation and scale don't move its origin, so the parent's matrix is enough.
    Values().position = p ? p->transform().TransformPoint(localPosition_) : localPosition_;
    Cached(kPosition);
  }
  return values_->position;
}

Quat Transform::Rotation() const {
  if (!(cached_ & kRotation)) {
    Quat r = localRotation_;
    for (SceneObject* p = owner_->Parent(); p; p = p->Parent()) r = p->transform().localRotation_ * r;
    Values().rotation = r;
    Cached(kRotation);
  }
  return values_->rotation;
}

Vec3 Transform::LossyScale() const {
  if (!(cached_ & kScale)) {
    Vec3 s = localScale_;
    for (SceneObject* p = owner_->Parent(); p; p = p->Parent()) s = Vec3::Scale(p->transform().localScale_, s);
    Values().lossyScale = s;
    Cached(kScale);
  }
  return values_->lossyScale;
}

Vec3 Transform::LocalPositionFor(Vec3 world) const {
  SceneObject* parent = owner_->Parent();
  return parent ? parent->transform().InverseTransformPoint(world) : world;
}

Quat Transform::LocalRotationFor(Quat world) const {
  SceneObject* parent = owner_->Parent();
  // From world = parent * local follows local = inverse(parent) * world. Normalising keeps
  // rounding from building up over repeated conversions.
  return (parent ? parent->transform().Rotation().Inverse() * world : world).Normalized();
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(LocalPositionFor(p)); }

void Transform::SetRotation(Quat r) {
  localRotation_ = LocalRotationFor(r);
  Changed();
}

void Transform::SetPose(Vec3 p, Quat r) {
  // Both conversions read only the parent's world values, so storing the position first doesn't
  // disturb the rotation, and one Changed call covers both.
  localPosition_ = LocalPositionFor(p);
  localRotation_ = LocalRotationFor(r);
  Changed();
}

Transform* Transform::Parent() const {
  SceneObject* p = owner_->Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return owner_->ChildCount(); }

Transform* Transform::Child(int index) const {
  SceneObject* c = owner_->Child(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* o = owner_->FindPath(path);
  return o ? &o->transform() : nullptr;
}

int Transform::SiblingIndex() const { return owner_->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
bool Transform::IsChildOf(const Transform& other) const { return owner_->IsDescendantOf(other.Owner()); }

}  // namespace engine
