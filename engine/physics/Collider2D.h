#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Affine2.h"
#include "engine/physics/Bounds2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct ShapeOutline;

// Base of the 2D colliders. A collider takes part in physics while it is enabled and its object is
// active. Without a Rigidbody2D among its object and parents it is static and follows its
// transform; under a Rigidbody2D it is part of that body. The shape follows the object's world
// position, rotation and scale.
class Collider2D : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  int Layer() const;

  // The world-space box around the shape, from the current transform (also while disabled).
  Bounds2D Bounds() const;
  // True when the collider takes part in physics and its shape contains the world point.
  bool OverlapPoint(Vec2 point) const;
  // The Rigidbody2D this collider belongs to: the first enabled one on its object or its parents.
  Rigidbody2D* AttachedRigidbody() const;
  // Takes the other collider's offset, and its shape when it is of the same kind.
  virtual void CopyShapeFrom(const Collider2D& other);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in the object's local space, offset included; a problem is written to the outline.
  virtual void BuildOutline(ShapeOutline& out) const = 0;
  // The same shape where it is a plain box with no problem: its corners in the object's local space
  // (in BuildOutline's order) and its edge radius. False where only BuildOutline describes it.
  virtual bool BoxCorners(Vec2 (&corners)[4], float& edgeRadius) const;
  // Called after a shape field changed: the physics shape is rebuilt before the next query or step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  // Content fields (keys as named):
  bool isTrigger_ = false;  // reports overlaps as triggers and pushes nothing
  float friction_ = 0.4f;  // contact friction coefficient; negative taken as 0
  float bounciness_ = 0;  // restitution: 0 no bounce, 1 full bounce; negative taken as 0
  Vec2 offset_;  // the shape's centre in the object's local space

  // Run-time state: physics state, kept by PhysicsWorld while the collider is registered.
  PhysicsWorld* physics_ = nullptr;
  size_t slot_ = 0;
  b2Body* ownBody_ = nullptr;           // the static body of a collider without a Rigidbody2D
  Rigidbody2D* body_ = nullptr;         // the Rigidbody2D whose body holds the fixtures
  std::vector<b2Fixture*> fixtures_;
  std::vector<int> parkedProxies_;      // while parked: the fixtures' places among the parked shapes
  Affine2 built_;                       // collider-to-body map the fixtures were built with
  bool dirty_ = false;
  bool parkedMoved_ = false;            // parked, and moved since its proxies were placed
  std::string problem_;  // the last shape problem logged, so it is logged once
};

}  // namespace engine
