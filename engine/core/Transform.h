#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Mat4.h"

namespace engine {

class SceneObject;

// The pose of a scene object relative to its parent; the hierarchy itself lives in SceneObject.
// World values are cached: each is worked out on first use after a change of this pose, of the parent
// or of an ancestor, by the same arithmetic through the parent chain as without the cache.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return *owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalPose(Vec3 p, Quat r);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetPose(Vec3 p, Quat r);
  // The local position and rotation that SetPosition and SetRotation store for a world position and
  // rotation under the current parent.
  Vec3 LocalPositionFor(Vec3 world) const;
  Quat LocalRotationFor(Quat world) const;
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

  Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localRotation_, localScale_); }
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
  Vec3 TransformVector(Vec3 v) const { return LocalToWorld().MultiplyVector(v); }
  Vec3 InverseTransformVector(Vec3 v) const { return WorldToLocal().MultiplyVector(v); }
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(Vec3 localEulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(localEulerDeg)); }

  // Hierarchy shortcuts onto the owner.
  Transform* Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* Child(int index) const;
  Transform* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;  // true for itself too

 private:
  friend class SceneObject;
  void Changed();
  // Drops the cached world values of this transform and of every one below it. Below a stale
  // transform all are stale already, so the walk stops there and repeated changes cost one test.
  void WorldChanged();
  // Marks a world value as cached. The chain above is marked fresh too, so that a later change of any
  // ancestor walks down to this transform again.
  void Cached(unsigned char value) const;

  enum : unsigned char { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16 };
  // Held apart from the transform and made on first use, so objects whose world values are never
  // read stay small.
  struct WorldValues {
    Vec3 position;
    Quat rotation;
    Vec3 lossyScale;
    Mat4 localToWorld;
    Mat4 worldToLocal;
  };
  WorldValues& Values() const;

  SceneObject* owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();

  mutable bool stale_ = true;  // when set, no world value of this one or any below is cached
  mutable unsigned char cached_ = 0;
  mutable std::unique_ptr<WorldValues> values_;
};

}  // namespace engine
