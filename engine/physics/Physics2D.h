#pragma once

#include <memory>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;
class PhysicsWorld;

// The 2D physics world of a World (world.System<Physics2D>()). It steps on the frame loop's fixed
// step and answers queries. Before every query and step it takes the transform changes of the frame,
// so a move made earlier in the frame is seen.
//
// Query results fill the caller's buffer and the count written is returned (at most its size).
// Overlap and point results come nearest first: increasing world z of the collider's object, ties in
// increasing instance id. Ray hits come in increasing distance, ties as above.
class Physics2D : public EngineSystem {
 public:
  explicit Physics2D(World& world);
  ~Physics2D() override;

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  // Layer pairs that collide; starts from the content's build list.
  bool LayersCollide(int a, int b) const;
  void SetLayerCollision(int a, int b, bool collide);

  // Colliders whose shape contains the point.
  int OverlapPointAll(Vec2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results);
  Collider2D* OverlapPoint(Vec2 point, const ContactFilter2D& filter = {});
  // Colliders that overlap the collider's current shape (also while it is disabled), leaving out the
  // collider itself and the colliders of its own Rigidbody2D.
  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                      std::span<Ref<Collider2D>> results);
  // The same, also giving the world position of each result's object as the query saw it (what its
  // transform reads), so that callers ordering results need not reach every collider's object.
  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results,
                      std::span<Vec3> positions);
  int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter2D& filter,
                 std::span<Ref<Collider2D>> results);
  int OverlapCircle(Vec2 center, float radius, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results);
  // A ray from origin along direction for distance (the direction need not be unit length). A ray
  // that starts inside a collider hits it at the origin; a zero direction or distance finds only the
  // colliders containing the origin.
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                 std::span<RaycastHit2D> results);
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter = {});

  // Brings every body and shape up to date with the transforms (queries and steps do this).
  void SyncTransforms();
  // Runs one physics step of the given length now (the frame loop calls it once per fixed step).
  void Simulate(float seconds);

  // The Box2D world beneath, to read only: benchmarks copy it to time Box2D alone on the same bodies.
  const b2World& Box2DWorld() const;

  void OnFixedStep() override;
  void OnComponentDestroyed(Component& component) override;
  void OnLayerChanged(SceneObject& object) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class Joint2D;
  PhysicsWorld& Impl() { return *impl_; }

  std::unique_ptr<PhysicsWorld> impl_;
};

}  // namespace engine
