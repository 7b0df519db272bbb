#pragma once

// The Box2D side of Physics2D: bodies, fixtures, joints, the transform sync, the step and contact
// bookkeeping. Internal to the physics module; only its sources include this header.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Affine2.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Component;
class Joint2D;
class Log;
class Rigidbody2D;
class SceneObject;
class World;
struct ShapeOutline;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D shapes made from an outline, checked so that Box2D accepts every one of them.
struct BuiltShapes {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  std::vector<b2EdgeShape> edges;
  std::string problem;

  template <class F>
  void ForEach(F&& f) const {
    for (const auto& s : polygons) f(static_cast<const b2Shape&>(s));
    for (const auto& s : circles) f(static_cast<const b2Shape&>(s));
    for (const auto& s : edges) f(static_cast<const b2Shape&>(s));
  }
};
BuiltShapes BuildShapes(const ShapeOutline& outline);

// A world pose in the plane: position and angle about z (radians).
struct Pose2 {
  Vec2 position;
  float angle = 0;
  bool operator==(const Pose2&) const = default;
  bool IsFinite() const;
};
Pose2 PoseOf(const SceneObject& object);

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  World& GetWorld() const { return world_; }
  Log& GetLog() const;
  b2World& Box2D() { return b2_; }

  // --- Registration (PhysicsRegistry.cpp) ---
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void ShapeChanged(Collider2D& c);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void MassChanged(Rigidbody2D& rb);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void JointChanged(Joint2D& j);
  void Forget(Component& c);

  // --- Transform sync (PhysicsSync.cpp) ---
  void Sync();

  // --- Step and contacts (PhysicsStep.cpp) ---
  void Step(float seconds);

  // --- Layers ---
  bool LayersCollide(int a, int b) const;
  void SetLayerCollision(int a, int b, bool collide);

  // --- Queries (PhysicsQueries.cpp) ---
  int OverlapPointAll(Vec2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results);
  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results);
  int OverlapOutline(const ShapeOutline& worldOutline, const ContactFilter2D& filter,
                     std::span<Ref<Collider2D>> results);
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                 std::span<RaycastHit2D> results);
  bool ColliderContains(const Collider2D& c, Vec2 point);

  // Box2D callbacks.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

 private:
  struct Pair {
    Ref<Collider2D> a, b;  // a has the smaller instance id
    int touching = 0;      // fixture contacts touching
    bool trigger = false;
    int64_t since = 0;     // the step it began in
    std::vector<b2Vec2> points;
    std::vector<b2Vec2> normals;  // from a toward b
    std::vector<float> separations;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    uint64_t key;
    Ref<Collider2D> a, b;
    bool trigger;
  };

  // Removes an entry from a registry list in constant time, keeping the moved entry's slot right.
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item) {
    size_t slot = item.slot_;
    if (slot >= list.size() || list[slot] != &item) return;
    list[slot] = list.back();
    list[slot]->slot_ = slot;
    list.pop_back();
  }

  // Sync helpers.
  Rigidbody2D* BodyFor(const Collider2D& c) const;
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void Rebuild(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void ApplyMass(Rigidbody2D& rb);
  void BuildJoints();
  void BuildJoint(Joint2D& j);
  void DestroyJoint(Joint2D& j);
  void Report(Component& c, std::string_view problem, std::string& lastProblem);

  // Step helpers.
  void WriteBack();
  void GatherContactPoints();
  void Dispatch();
  void Deliver(const Event& e);

  // Query helpers.
  struct Found {
    Collider2D* collider;
    float z;
    int id;
    float fraction = 0;
    b2Vec2 point{0, 0}, normal{0, 0};
  };
  bool Passes(const Collider2D& c, const ContactFilter2D& filter, float& z) const;
  bool PassesKind(const Collider2D& c, const ContactFilter2D& filter) const;
  bool PassesDepth(const Collider2D& c, const ContactFilter2D& filter, float& z) const;
  void Sort(std::vector<Found>& found) const;
  int Fill(std::vector<Found>& found, std::span<Ref<Collider2D>> results) const;
  void PointCandidates(b2Vec2 p, const ContactFilter2D& filter, std::vector<Found>& out);
  // Colliders overlapping any of the world-space shapes; the querying collider and the colliders
  // of its own body are left out.
  void ShapeCandidates(const BuiltShapes& shapes, const ContactFilter2D& filter, const Collider2D* querying,
                       std::vector<Found>& out);

  World& world_;
  b2World b2_;
  b2Body* ground_ = nullptr;  // the fixed world end of joints without a connected body
  std::array<uint32_t, 32> masks_{};
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Joint2D*> joints_;
  std::vector<Collider2D*> dirty_;
  bool attachmentsDirty_ = false;
  bool jointsDirty_ = false;
  bool syncing_ = false;
  bool stepping_ = false;
  bool dispatching_ = false;
  std::map<uint64_t, Pair> pairs_;
  std::vector<Event> events_;
  int64_t stepIndex_ = 0;
};

}  // namespace engine
