#pragma once

// The Box2D side of Physics2D: bodies, fixtures, joints, the transform sync, the step and contact
// bookkeeping. Internal to the physics module; only its sources include this header.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Affine2.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/ParkedGrid.h"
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

// A polygon whose edges all lie along the axes, placed without turn: its box in the world and its
// skin. Such boxes overlap or not by plain arithmetic (see Decide) for all but a narrow band.
struct AxisBox {
  bool valid = false;
  b2Vec2 lower{0, 0}, upper{0, 0};
  float radius = 0;
  static AxisBox Of(const b2Shape& shape, const b2Transform& xf);
  // 1 where Box2D's overlap test says they overlap, 0 where it says not, -1 where only it can tell.
  static int Decide(const AxisBox& a, const AxisBox& b);
};

// A world pose in the plane: position and angle about z (radians).
struct Pose2 {
  Vec2 position;
  float angle = 0;
  bool operator==(const Pose2&) const = default;
  bool IsFinite() const;
};
Pose2 PoseOf(const SceneObject& object);
Pose2 PoseOf(const SceneObject& object, float& z);  // also gives the world z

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
  void BodyTypeChanged(Rigidbody2D& rb, bool wasDynamic);
  void MassChanged(Rigidbody2D& rb);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void JointChanged(Joint2D& j);
  void LayerChanged(const SceneObject& o);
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
  // positions, when given, take each result's world position (as many as the results).
  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results,
                      std::span<Vec3> positions = {});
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
  // What queries and the contact filter ask of a collider, kept in one dense list beside the
  // fixtures (a fixture's user data is its collider's slot here), so that neither has to reach
  // through the collider into its object and the object's parents for every candidate.
  struct Entry {
    Collider2D* collider;
    Ref<Collider2D> handle;  // what results hand out, copied without touching the collider
    const void* token;       // where the handle's count lives, fetched ahead once a query lists it
    int id;
    int layer;      // its object's layer
    float z;        // its object's world z, as of the last sync
    Vec2 xy;        // and the rest of its world position
    bool trigger;
    uint32_t seenBy = 0;    // the query that last listed it
    uint32_t listedAt = 0;  // where that query listed it
  };
  // The physics components registered on one object, in the object's component order, so that the
  // sync finds them without casting every component of every object that moved.
  struct ObjectPhysics {
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    bool Empty() const { return bodies.empty() && colliders.empty() && joints.empty(); }
  };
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
  void RemoveEntry(Collider2D& c);
  Entry& EntryOf(b2Fixture* f) { return colliders_[f->GetUserData().pointer]; }
  Collider2D* ColliderOf(b2Fixture* f) { return EntryOf(f).collider; }
  const ObjectPhysics* PhysicsOf(const SceneObject& o) const;
  template <class T>
  void Register(std::vector<T*> ObjectPhysics::*list, T& item);
  template <class T>
  void Unregister(std::vector<T*> ObjectPhysics::*list, T& item);

  // Sync helpers.
  Rigidbody2D* BodyFor(const Collider2D& c) const;
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void Rebuild(Collider2D& c);
  static bool PlainBox(const Collider2D& c, const Affine2& toBody, b2PolygonShape& out);
  void DestroyFixtures(Collider2D& c);
  void ApplyMass(Rigidbody2D& rb);
  void BuildJoints();
  void BuildJoint(Joint2D& j);
  void DestroyJoint(Joint2D& j);
  void Report(Component& c, std::string_view problem, std::string& lastProblem);

  // Colliders without a Rigidbody2D ("bodiless") are parked while no dynamic body is registered:
  // Box2D makes contacts only where a dynamic body takes part, so until one comes their bodies are
  // switched off in Box2D (no pair search over them) and queries find them in a tree of our own.
  void SetParked(bool parked);
  void Park(Collider2D& c);
  void Unpark(Collider2D& c);
  void PlaceParkedProxies(Collider2D& c);
  void DropParkedProxies(Collider2D& c);
  void NoteParkedMove(Collider2D& c);
  // Brings the parked tree up to date with the moves since; the querying collider may wait, as a
  // query never finds its own collider.
  void FlushParkedMoves(const Collider2D* querying);

  // Step helpers.
  void UpdatePairs();
  void WriteBack();
  void GatherContactPoints();
  void Dispatch();
  void Deliver(const Event& e);

  // Query helpers. Each query lists its finds once per collider in found_, reused across queries.
  struct Found {
    uint32_t slot;  // of the collider's entry
    float z;
    int id;
    float fraction = 0;
    b2Vec2 point{0, 0}, normal{0, 0};
  };
  // Forgets the last query's finds and waiting candidates.
  void BeginQuery();
  bool PassesKind(const Entry& e, const ContactFilter2D& filter) const;
  void List(Entry& e, float fraction = 0, b2Vec2 point = {0, 0}, b2Vec2 normal = {0, 0});
  void SortFound();
  int Fill(std::span<Ref<Collider2D>> results, std::span<Vec3> positions = {});
  // A shape query's candidate that passed the cheap tests; its exact test waits until it is known
  // whether it is near enough to be handed out.
  struct ShapeTest {
    uint64_t key;   // depth, then instance id: the order results are handed out in
    uint32_t slot;  // of the candidate's entry
    const b2Fixture* fixture;
    const AxisBox* candidateBox;  // the parked candidate's, or null
    uint32_t query;               // the shape it waits to be tested against, in queryShapes_
  };
  // The shape a query tests candidates against, placed at xf.
  struct QueryShape {
    const b2Shape* shape;
    const b2Transform* xf;
    AxisBox box;
    b2AABB aabb;  // around the shape where it is placed
  };
  bool Overlaps(const QueryShape& q, const b2Fixture& f, const AxisBox* candidateBox) const;
  // Lists the waiting candidates that pass their exact tests, testing the nearest first, until the
  // query's finds number `wanted`.
  void ListShapeTests(size_t wanted);
  template <class F>
  void ForEachFixture(const b2AABB& box, const ContactFilter2D& filter, F&& f);
  void PointCandidates(b2Vec2 p, const ContactFilter2D& filter);
  // A shape query: each shape is added where it is placed (xf must outlive the query), then
  // ShapeCandidates lists the nearest `wanted` colliders whose fixtures overlap any of them, but for
  // those on `skip`, the querying collider and those of the `own` Rigidbody2D.
  void AddQueryShape(const b2Shape& shape, const b2Transform& xf);
  void ShapeCandidates(const ContactFilter2D& filter, const b2Body* skip, const Collider2D* querying,
                       const Rigidbody2D* own, size_t wanted);
  // Gathers the parked grids' lists around the query shapes; false where the grids cannot serve the
  // query's box (it spans too many cells), so the trees must.
  bool GatherParkedGrids(const ContactFilter2D& filter);
  // Lists the nearest `wanted` parked colliders that overlap a query shape, from the lists gathered,
  // testing them in result order.
  void WalkParkedGrids(const ContactFilter2D& filter, const Collider2D* querying, size_t wanted);
  // Grid lists holding at most this many items per result wanted are sifted in one plain pass
  // before the merge; longer ones (crowded columns) are merged as they stand, the merge stopping
  // once the results are full.
  static constexpr size_t kNearFirstFactor = 4;
  // A parked fixture's depth and id key, as queries order results and the grids hold it.
  static uint64_t DepthIdKey(float z, int id);

  World& world_;
  b2World b2_;
  b2Body* ground_ = nullptr;  // the fixed world end of joints without a connected body
  std::array<uint32_t, 32> masks_{};
  std::vector<Entry> colliders_;  // indexed by Collider2D::slot_
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Joint2D*> joints_;
  std::unordered_map<const SceneObject*, ObjectPhysics> objects_;
  // Entries of objects that left, kept with their lists' room for the objects that come next (a
  // scene cleared and the next one loaded), so that registering makes no allocation.
  std::vector<std::unordered_map<const SceneObject*, ObjectPhysics>::node_type> spareObjects_;
  static constexpr size_t kSpareObjects = 4096;
  std::vector<Collider2D*> dirty_;
  std::vector<Ref<SceneObject>> changed_;  // the sync's list of moved objects, kept for its buffer
  int dynamicBodies_ = 0;
  bool parked_ = true;
  // The parked colliders' fixtures, one tree per layer (and one for layers out of the mask's
  // range), so that a query walks only the layers its filter takes.
  static constexpr int kParkedTrees = 33;
  static int ParkedTreeOf(int layer) { return layer >= 0 && layer < 32 ? layer : 32; }
  std::array<b2DynamicTree, kParkedTrees> parkedTrees_;
  // What a query asks of a parked fixture, kept densely beside each tree (a fixture's place here is
  // its tree proxy's user data), so that a walk over crowded props reads neither the fixture, its
  // shape nor its body for most candidates.
  struct ParkedShape {
    b2Fixture* fixture = nullptr;
    uint32_t slot = 0;  // of its collider's entry
    AxisBox box;        // its world box, where it is a box along the axes
    b2AABB aabb{};      // around it, as its tree's grid holds it
    uint64_t key = 0;   // its depth and id key, as the grid holds it
    int32_t proxy = -1;    // in its tree; -1 until the tree is next walked
    bool inGrid = false;   // in use: placed in the grid
    bool waiting = false;  // on its tree's waiting list
  };
  std::array<std::vector<ParkedShape>, kParkedTrees> parkedShapes_;
  std::array<std::vector<int32_t>, kParkedTrees> parkedFree_;  // places in parkedShapes_ to reuse
  // Only shape queries too wide for the grids, point queries and rays walk the trees, and the grids
  // serve nearly every query: fixtures parked since a tree was last walked wait here, so that a
  // scene made and cleared without such a query never builds its tree.
  std::array<std::vector<int32_t>, kParkedTrees> parkedWaiting_;
  // Takes a tree's waiting fixtures in, as they stand now; call before walking the tree.
  void ReadyParkedTree(int tree);
  int32_t NewParkedShape(int tree);
  // The same fixtures as each tree, in cells and result order, for shape queries.
  std::array<ParkedGrid, kParkedTrees> parkedGrids_;
  // Notes a fixture just parked or moved, and places it in the tree's grid.
  void NoteParkedShape(int tree, int32_t place, b2Fixture* fixture, uint32_t slot, const b2Transform& xf);
  // Takes a fixture about to be unparked out of its tree and its tree's grid.
  void ForgetParkedShape(int tree, int32_t place);
  std::array<int, kParkedTrees> parkedCounts_{};  // fixtures parked by each tree
  template <class F>
  void ForEachParkedTree(const ContactFilter2D& filter, F&& f);
  std::vector<Collider2D*> parkedMoves_;
  bool attachmentsDirty_ = false;
  bool jointsDirty_ = false;
  bool syncing_ = false;
  bool stepping_ = false;
  bool dispatching_ = false;
  std::map<uint64_t, Pair> pairs_;
  std::vector<Event> events_;
  int64_t stepIndex_ = 0;
  std::vector<Found> found_;
  std::vector<ShapeTest> shapeTests_;
  std::vector<QueryShape> queryShapes_;  // of the query at hand; a waiting shape test names its own
  struct FillKey {
    uint64_t key;
    uint32_t slot;
  };
  std::vector<FillKey> fillOrder_;
  std::vector<const ParkedShape*> parkedFound_;
  // A grid walk's lists, each with its tree, and the merge's cursors.
  std::vector<std::span<const ParkedGrid::Item>> gridLists_;
  std::vector<int> gridListTrees_;
  struct GridCursor {
    const ParkedGrid::Item* at;
    const ParkedGrid::Item* end;
    int tree;
  };
  std::vector<GridCursor> gridCursors_;
  std::vector<uint64_t> gridKeys_;  // each cursor's next key
  std::vector<ParkedGrid::Item> gridNear_;  // the sifted lists' items, list after list
  std::vector<size_t> gridNearEnds_;        // where each list's items end in gridNear_
  b2AABB gridAround_{};  // the box around the query shapes the lists were gathered for
  uint32_t queryStamp_ = 0;
};

}  // namespace engine
