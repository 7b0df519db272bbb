#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOutline.h"

// Point, shape and ray queries. Candidates come from Box2D's broad-phase tree and the tree of
// parked colliders, are filtered on their entries, tested exactly against each fixture, and sorted
// nearest first so that results do not depend on the trees' layout. Shape overlaps are tested in
// result order and only until the results are full.

namespace engine {

namespace {

// Rays longer than this are cut, so that Box2D's tree arithmetic stays finite.
constexpr float kMaxRayDistance = 1e5f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Shape queries take grid candidates whose boxes come this close to theirs (world units), far more
// than Box2D's overlap test lets shapes stand apart, so that no overlap the exact test finds is
// left out of the candidates.
constexpr float kGridReach = 0.01f;

b2AABB Grown(b2AABB box, float by) {
  box.lowerBound -= b2Vec2(by, by);
  box.upperBound += b2Vec2(by, by);
  return box;
}

template <class F>
struct WorldQuery final : b2QueryCallback {
  F* f;
  bool ReportFixture(b2Fixture* fixture) override {
    (*f)(fixture);
    return true;
  }
};

// A parked tree proxy's place among its tree's parked shapes.
size_t PlaceOf(const b2DynamicTree& tree, int32 proxy) {
  return static_cast<size_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy)));
}

// Gathers the parked fixtures first, so that the tree walk stays a tight loop.
template <class Shape>
struct ParkedQuery {
  std::vector<const Shape*>* out;
  const b2DynamicTree* tree;
  const std::vector<Shape>* shapes;
  bool QueryCallback(int32 proxy) {
    out->push_back(&(*shapes)[PlaceOf(*tree, proxy)]);
    return true;
  }
};

// Hits in the parked tree, reported as Box2D's world ray cast reports its own.
template <class Shape>
struct ParkedRay {
  const b2DynamicTree* tree;
  const std::vector<Shape>* shapes;
  b2RayCastCallback* report;
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    b2Fixture* fixture = (*shapes)[PlaceOf(*tree, proxy)].fixture;
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
    float fraction = output.fraction;
    b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    return report->ReportFixture(fixture, point, output.normal, fraction);
  }
};

}  // namespace

// Depth, then instance id, as one number that orders the same way.
uint64_t PhysicsWorld::DepthIdKey(float z, int id) {
  if (z == 0) z = 0;  // -0 and 0 are one depth
  uint32_t bits = std::bit_cast<uint32_t>(z);
  bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
  return (uint64_t{bits} << 32) | (static_cast<uint32_t>(id) ^ 0x80000000u);
}

AxisBox AxisBox::Of(const b2Shape& shape, const b2Transform& xf) {
  AxisBox out;
  if (shape.GetType() != b2Shape::e_polygon || xf.q.s != 0 || xf.q.c != 1) return out;
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  if (polygon.m_count != 4) return out;
  const b2Vec2* v = polygon.m_vertices;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2& a = v[i];
    const b2Vec2& b = v[(i + 1) & 3];
    if ((a.x == b.x) == (a.y == b.y)) return out;
  }
  // Placed as Box2D's distance test places the vertices.
  out.lower = out.upper = b2Mul(xf, v[0]);
  for (int i = 1; i < 4; ++i) {
    b2Vec2 w = b2Mul(xf, v[i]);
    out.lower = b2Min(out.lower, w);
    out.upper = b2Max(out.upper, w);
  }
  out.radius = polygon.m_radius;
  out.valid = true;
  return out;
}

int AxisBox::Decide(const AxisBox& a, const AxisBox& b) {
  // Box2D's test: the distance between the shapes, skins included, under ten float epsilons.
  if (!a.valid || !b.valid) return -1;
  float gapX = std::max(0.0f, std::max(a.lower.x - b.upper.x, b.lower.x - a.upper.x));
  float gapY = std::max(0.0f, std::max(a.lower.y - b.upper.y, b.lower.y - a.upper.y));
  float distance = std::sqrt(gapX * gapX + gapY * gapY);
  float reach = a.radius + b.radius;
  float scale = std::max({1.0f, std::abs(a.lower.x), std::abs(a.lower.y), std::abs(a.upper.x), std::abs(a.upper.y),
                          std::abs(b.lower.x), std::abs(b.lower.y), std::abs(b.upper.x), std::abs(b.upper.y)});
  // Far wider than the rounding of Box2D's distance search at this scale.
  float band = 1e-5f * scale;
  if (distance + band < reach) return 1;
  if (distance - band > reach + 10.0f * b2_epsilon) return 0;
  return -1;
}

bool PhysicsWorld::Overlaps(const QueryShape& q, const b2Fixture& f, const AxisBox* candidateBox) const {
  if (candidateBox) {
    if (int known = AxisBox::Decide(q.box, *candidateBox); known >= 0) return known == 1;
  } else if (q.box.valid) {
    if (int known = AxisBox::Decide(q.box, AxisBox::Of(*f.GetShape(), f.GetBody()->GetTransform())); known >= 0)
      return known == 1;
  }
  return b2TestOverlap(q.shape, 0, f.GetShape(), 0, *q.xf, f.GetBody()->GetTransform());
}

int32_t PhysicsWorld::NewParkedShape(int tree) {
  auto& free = parkedFree_[tree];
  if (!free.empty()) {
    const int32_t place = free.back();
    free.pop_back();
    return place;
  }
  parkedShapes_[tree].emplace_back();
  return static_cast<int32_t>(parkedShapes_[tree].size() - 1);
}

void PhysicsWorld::NoteParkedShape(int tree, int32_t place, b2Fixture* fixture, uint32_t slot,
                                   const b2Transform& xf) {
  ParkedShape& shape = parkedShapes_[tree][static_cast<size_t>(place)];
  b2AABB aabb;
  fixture->GetShape()->ComputeAABB(&aabb, xf, 0);
  const Entry& e = colliders_[slot];
  const ParkedGrid::Item item{DepthIdKey(e.z, e.id), place, aabb};
  ParkedGrid& grid = parkedGrids_[tree];
  if (!shape.inGrid) {
    grid.Insert(item);
    if (!shape.waiting) parkedWaiting_[tree].push_back(place);
    shape.waiting = true;
  } else {
    grid.Update({shape.key, place, shape.aabb}, item);
    if (shape.proxy >= 0) parkedTrees_[tree].MoveProxy(shape.proxy, aabb, b2Vec2_zero);
  }
  shape.fixture = fixture;
  shape.slot = slot;
  shape.box = AxisBox::Of(*fixture->GetShape(), xf);
  shape.aabb = aabb;
  shape.key = item.key;
  shape.inGrid = true;
}

void PhysicsWorld::ForgetParkedShape(int tree, int32_t place) {
  auto& shapes = parkedShapes_[tree];
  if (static_cast<size_t>(place) >= shapes.size()) return;
  ParkedShape& shape = shapes[static_cast<size_t>(place)];
  if (!shape.inGrid) return;
  parkedGrids_[tree].Erase({shape.key, place, shape.aabb});
  if (shape.proxy >= 0) parkedTrees_[tree].DestroyProxy(shape.proxy);
  shape.proxy = -1;
  shape.inGrid = false;
  parkedFree_[tree].push_back(place);
  auto& waiting = parkedWaiting_[tree];
  if (parkedGrids_[tree].Size() == 0) {
    for (int32_t w : waiting) shapes[static_cast<size_t>(w)].waiting = false;
    waiting.clear();
  } else if (waiting.size() > 64 && waiting.size() > 2 * parkedGrids_[tree].Size()) {
    // Mostly fixtures gone while they waited: keep the list as long as what it can hold.
    std::erase_if(waiting, [&](int32_t w) {
      ParkedShape& s = shapes[static_cast<size_t>(w)];
      s.waiting = s.inGrid;
      return !s.inGrid;
    });
  }
}

void PhysicsWorld::ReadyParkedTree(int tree) {
  auto& shapes = parkedShapes_[tree];
  for (int32_t place : parkedWaiting_[tree]) {
    ParkedShape& shape = shapes[static_cast<size_t>(place)];
    shape.waiting = false;
    if (shape.inGrid && shape.proxy < 0)
      shape.proxy = parkedTrees_[tree].CreateProxy(shape.aabb, reinterpret_cast<void*>(static_cast<uintptr_t>(place)));
  }
  parkedWaiting_[tree].clear();
}

template <class F>
void PhysicsWorld::ForEachParkedTree(const ContactFilter2D& filter, F&& f) {
  for (int tree = 0; tree < kParkedTrees; ++tree)
    if (parkedCounts_[tree] > 0 && (!filter.useLayerMask || filter.PassesLayer(tree))) f(tree);
}

template <class F>
void PhysicsWorld::ForEachFixture(const b2AABB& box, const ContactFilter2D& filter, F&& f) {
  if (b2_.GetProxyCount() > 0) {
    auto inBox2D = [&f](b2Fixture* fixture) { f(fixture, nullptr); };
    WorldQuery<decltype(inBox2D)> inWorld;
    inWorld.f = &inBox2D;
    b2_.QueryAABB(&inWorld, box);
  }
  // Results are ordered once gathered: the order the trees are walked in does not show.
  parkedFound_.clear();
  ForEachParkedTree(filter, [&](int tree) {
    ReadyParkedTree(tree);
    ParkedQuery<ParkedShape> parked{&parkedFound_, &parkedTrees_[tree], &parkedShapes_[tree]};
    parkedTrees_[tree].Query(&parked, box);
  });
  for (const ParkedShape* shape : parkedFound_) f(shape->fixture, shape);
}

void PhysicsWorld::BeginQuery() {
  found_.clear();
  shapeTests_.clear();
  queryShapes_.clear();
  if (++queryStamp_ == 0) {
    // The stamp went round: forget every old one.
    for (Entry& e : colliders_) e.seenBy = 0;
    queryStamp_ = 1;
  }
}

bool PhysicsWorld::PassesKind(const Entry& e, const ContactFilter2D& filter) const {
  return filter.PassesLayer(e.layer) && (filter.useTriggers || !e.trigger);
}

void PhysicsWorld::List(Entry& e, float fraction, b2Vec2 point, b2Vec2 normal) {
  // A collider made of several fixtures is listed once, at its nearest.
  if (e.seenBy == queryStamp_) {
    Found& known = found_[e.listedAt];
    if (fraction < known.fraction) {
      known.fraction = fraction;
      known.point = point;
      known.normal = normal;
    }
    return;
  }
  e.seenBy = queryStamp_;
  e.listedAt = static_cast<uint32_t>(found_.size());
  // Handing the collider out touches its handle's count; fetch it while the query goes on.
  __builtin_prefetch(e.token, 1);
  found_.push_back({static_cast<uint32_t>(&e - colliders_.data()), e.z, e.id, fraction, point, normal});
}

void PhysicsWorld::SortFound() {
  std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    if (a.z != b.z) return a.z < b.z;
    return a.id < b.id;
  });
}

void PhysicsWorld::ListShapeTests(size_t wanted) {
  // Overlaps share one distance, so depth and id order them. Only the nearest `wanted` that pass
  // are handed out: each round tests the nearest of the waiting candidates, as many as results
  // are still missing, so that no round lists one farther than another it leaves untested.
  // Fill puts the listed ones in order.
  auto before = [](const ShapeTest& a, const ShapeTest& b) { return a.key < b.key; };
  for (size_t from = 0; from < shapeTests_.size() && found_.size() < wanted;) {
    auto first = shapeTests_.begin() + static_cast<std::ptrdiff_t>(from);
    size_t missing = wanted - found_.size();
    size_t to = shapeTests_.size() - from > missing ? from + missing : shapeTests_.size();
    auto last = shapeTests_.begin() + static_cast<std::ptrdiff_t>(to);
    if (last != shapeTests_.end()) std::nth_element(first, last, shapeTests_.end(), before);
    for (; from < to; ++from) {
      const ShapeTest& t = shapeTests_[from];
      Entry& e = colliders_[t.slot];
      if (e.seenBy == queryStamp_) continue;  // listed through another of its fixtures
      if (Overlaps(queryShapes_[t.query], *t.fixture, t.candidateBox)) List(e);
    }
  }
}

int PhysicsWorld::Fill(std::span<Ref<Collider2D>> results, std::span<Vec3> positions) {
  ListShapeTests(results.size());
  // Point and overlap finds all lie at distance 0: they sort by depth and id alone, as keys.
  fillOrder_.resize(found_.size());
  bool ordered = true;
  for (size_t i = 0; i < found_.size(); ++i) {
    fillOrder_[i] = {DepthIdKey(found_[i].z, found_[i].id), found_[i].slot};
    if (i > 0 && fillOrder_[i].key < fillOrder_[i - 1].key) ordered = false;
  }
  size_t n = std::min(found_.size(), results.size());
  auto by = [](const FillKey& a, const FillKey& b) { return a.key < b.key; };
  if (ordered) {
  } else if (n < fillOrder_.size()) {
    std::partial_sort(fillOrder_.begin(), fillOrder_.begin() + n, fillOrder_.end(), by);
  } else {
    std::sort(fillOrder_.begin(), fillOrder_.end(), by);
  }
  for (size_t i = 0; i < n; ++i) results[i] = colliders_[fillOrder_[i].slot].handle;
  if (!positions.empty())
    for (size_t i = 0; i < n; ++i) {
      const Entry& e = colliders_[fillOrder_[i].slot];
      positions[i] = {e.xy.x, e.xy.y, e.z};
    }
  return static_cast<int>(n);
}

void PhysicsWorld::PointCandidates(b2Vec2 p, const ContactFilter2D& filter) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  ForEachFixture(box, filter, [&](b2Fixture* f, const ParkedShape*) {
    Entry& e = EntryOf(f);
    if (PassesKind(e, filter) && filter.PassesDepth(e.z) && f->TestPoint(p)) List(e);
  });
}

int PhysicsWorld::OverlapPointAll(Vec2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results) {
  if (!Finite(point)) {
    GetLog().Warning("Physics: point query at a point that is not a number; nothing found");
    return 0;
  }
  Sync();
  FlushParkedMoves(nullptr);
  BeginQuery();
  PointCandidates(ToB2(point), filter);
  return Fill(results);
}

bool PhysicsWorld::ColliderContains(const Collider2D& c, Vec2 point) {
  if (!Finite(point)) return false;
  Sync();
  for (const b2Fixture* f : c.fixtures_)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

int PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::span<Ref<Collider2D>> results, std::span<Vec3> positions) {
  Sync();
  FlushParkedMoves(&collider);
  BeginQuery();
  if (collider.physics_ == this && !collider.dirty_ && !collider.fixtures_.empty()) {
    // Just synced, the collider's fixtures are its current shape: query with them where they are.
    // The colliders on the same Box2D body (its own, or its Rigidbody2D's) are left out.
    for (const b2Fixture* f : collider.fixtures_) AddQueryShape(*f->GetShape(), f->GetBody()->GetTransform());
    ShapeCandidates(filter, collider.fixtures_.front()->GetBody(), &collider, nullptr, results.size());
    return Fill(results, positions);
  }
  // Not taking part in physics: its shape is made from its transform as it stands.
  ShapeOutline local;
  collider.BuildOutline(local);
  ShapeOutline outline = local.Mapped(Affine2::FromMatrix(collider.transform().LocalToWorld()));
  BuiltShapes shapes = BuildShapes(outline);
  b2Transform identity;
  identity.SetIdentity();
  const Rigidbody2D* own = collider.AttachedRigidbody();
  shapes.ForEach([&](const b2Shape& shape) { AddQueryShape(shape, identity); });
  ShapeCandidates(filter, nullptr, &collider, own, results.size());
  return Fill(results, positions);
}

int PhysicsWorld::OverlapOutline(const ShapeOutline& outline, const ContactFilter2D& filter,
                                 std::span<Ref<Collider2D>> results) {
  BuiltShapes shapes = BuildShapes(outline);
  if (!shapes.problem.empty()) {
    GetLog().Warningf("Physics: overlap query shape {}; nothing found", shapes.problem);
    return 0;
  }
  Sync();
  FlushParkedMoves(nullptr);
  BeginQuery();
  b2Transform identity;
  identity.SetIdentity();
  shapes.ForEach([&](const b2Shape& shape) { AddQueryShape(shape, identity); });
  ShapeCandidates(filter, nullptr, nullptr, nullptr, results.size());
  return Fill(results);
}

void PhysicsWorld::AddQueryShape(const b2Shape& shape, const b2Transform& xf) {
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  queryShapes_.push_back({&shape, &xf, AxisBox::Of(shape, xf), box});
}

void PhysicsWorld::ShapeCandidates(const ContactFilter2D& filter, const b2Body* skip, const Collider2D* querying,
                                   const Rigidbody2D* own, size_t wanted) {
  if (queryShapes_.empty() || wanted == 0) return;
  // Parked colliders come from the grids where they can serve the query, else from the trees.
  const bool fromGrids = GatherParkedGrids(filter);
  for (uint32_t query = 0; query < queryShapes_.size(); ++query) {
    auto test = [&](b2Fixture* f, const ParkedShape* parked) {
      // A parked candidate has a body of its own and none of a Rigidbody2D: only its collider can
      // stand for the body skipped, and its entry is known without reading the fixture.
      Entry& e = parked ? colliders_[parked->slot] : EntryOf(f);
      if (!parked && f->GetBody() == skip) return;
      if (e.collider == querying || (own && !parked && e.collider->body_ == own)) return;
      // The cheap tests of the filter first: most colliders near a dragged object are on other layers.
      if (!PassesKind(e, filter) || !filter.PassesDepth(e.z)) return;
      const AxisBox* candidateBox = parked ? &parked->box : nullptr;
      shapeTests_.push_back(
          {DepthIdKey(e.z, e.id), static_cast<uint32_t>(&e - colliders_.data()), f, candidateBox, query});
    };
    const b2AABB& box = queryShapes_[query].aabb;
    if (fromGrids) {
      if (b2_.GetProxyCount() > 0) {
        auto inBox2D = [&test](b2Fixture* fixture) { test(fixture, nullptr); };
        WorldQuery<decltype(inBox2D)> inWorld;
        inWorld.f = &inBox2D;
        b2_.QueryAABB(&inWorld, box);
      }
    } else {
      ForEachFixture(box, filter, test);
    }
  }
  if (!fromGrids) return;
  // The others' nearest first, then as many of the parked: the nearest `wanted` of all are among them.
  ListShapeTests(wanted);
  shapeTests_.clear();
  WalkParkedGrids(filter, querying, wanted);
}

bool PhysicsWorld::GatherParkedGrids(const ContactFilter2D& filter) {
  b2AABB around = queryShapes_.front().aabb;
  for (const QueryShape& q : queryShapes_) around.Combine(q.aabb);
  gridAround_ = around = Grown(around, kGridReach);
  gridLists_.clear();
  gridListTrees_.clear();
  bool served = true;
  ForEachParkedTree(filter, [&](int tree) {
    if (!served || parkedGrids_[tree].Size() == 0) return;
    served = parkedGrids_[tree].Gather(around, gridLists_);
    gridListTrees_.resize(gridLists_.size(), tree);
  });
  return served;
}

void PhysicsWorld::WalkParkedGrids(const ContactFilter2D& filter, const Collider2D* querying, size_t wanted) {
  const b2AABB& around = gridAround_;
  size_t gathered = 0;
  for (const auto& list : gridLists_) gathered += list.size();
  if (gathered <= kNearFirstFactor * wanted) {
    // Few enough to look at all: most items of a cell are off the query's box, so those near it
    // are picked out in one plain pass first and only they are merged. The merge below skips the
    // others in any case, so this changes nothing it lists or the order it lists them in.
    gridNear_.resize(gathered);
    gridNearEnds_.clear();
    size_t kept = 0;
    for (const auto& list : gridLists_) {
      for (const ParkedGrid::Item& item : list)
        if (b2TestOverlap(item.box, around)) gridNear_[kept++] = item;
      gridNearEnds_.push_back(kept);
    }
    size_t lists = 0, from = 0;
    for (size_t i = 0; i < gridLists_.size(); ++i) {
      const size_t to = gridNearEnds_[i];
      if (to == from) continue;
      gridLists_[lists] = std::span<const ParkedGrid::Item>(gridNear_.data() + from, to - from);
      gridListTrees_[lists] = gridListTrees_[i];
      ++lists;
      from = to;
    }
    gridLists_.resize(lists);
    gridListTrees_.resize(lists);
  }
  // Merges the lists nearest first: the first `wanted` that pass are the nearest of all that would.
  // The lists' next keys stand side by side, so picking the least is one short scan.
  gridCursors_.clear();
  gridKeys_.clear();
  for (size_t i = 0; i < gridLists_.size(); ++i) {
    gridCursors_.push_back({gridLists_[i].data(), gridLists_[i].data() + gridLists_[i].size(), gridListTrees_[i]});
    gridKeys_.push_back(gridLists_[i].front().key);
  }
  size_t listed = 0;
  while (!gridKeys_.empty() && listed < wanted) {
    size_t least = 0;
    for (size_t i = 1; i < gridKeys_.size(); ++i)
      if (gridKeys_[i] < gridKeys_[least]) least = i;
    GridCursor& cursor = gridCursors_[least];
    const ParkedGrid::Item& item = *cursor.at;
    const int tree = cursor.tree;
    if (++cursor.at == cursor.end) {
      cursor = gridCursors_.back();
      gridCursors_.pop_back();
      gridKeys_[least] = gridKeys_.back();
      gridKeys_.pop_back();
    } else {
      gridKeys_[least] = cursor.at->key;
    }
    if (!b2TestOverlap(item.box, around)) continue;
    const ParkedShape& shape = parkedShapes_[tree][static_cast<size_t>(item.place)];
    Entry& e = colliders_[shape.slot];
    if (e.seenBy == queryStamp_ || e.collider == querying) continue;
    if (!PassesKind(e, filter) || !filter.PassesDepth(e.z)) continue;
    for (const QueryShape& q : queryShapes_) {
      const bool near = queryShapes_.size() == 1 || b2TestOverlap(item.box, Grown(q.aabb, kGridReach));
      if (!near || !Overlaps(q, *shape.fixture, &shape.box)) continue;
      List(e);
      ++listed;
      break;
    }
  }
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                             std::span<RaycastHit2D> results) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    GetLog().Warning("Physics: ray query with a value that is not a number; nothing found");
    return 0;
  }
  Sync();
  FlushParkedMoves(nullptr);
  BeginQuery();
  float length = direction.Length();
  Vec2 unit = length > 0 ? direction / length : Vec2{};
  float reach = std::min(std::max(distance, 0.0f), kMaxRayDistance);
  // Colliders around the origin are hit where the ray starts.
  PointCandidates(ToB2(origin), filter);
  for (Found& f : found_) {
    f.point = ToB2(origin);
    f.normal = ToB2(-unit);
  }
  if (length > 0 && reach > 0) {
    struct Callback final : b2RayCastCallback {
      PhysicsWorld* self;
      const ContactFilter2D* filter;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Entry& e = self->EntryOf(f);
        if (self->PassesKind(e, *filter) && filter->PassesDepth(e.z)) self->List(e, fraction, point, normal);
        return 1;  // go on: every hit along the ray is wanted
      }
    } callback;
    callback.self = this;
    callback.filter = &filter;
    b2Vec2 from = ToB2(origin), to = ToB2(origin + unit * reach);
    b2_.RayCast(&callback, from, to);
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1;
    ForEachParkedTree(filter, [&](int tree) {
      ReadyParkedTree(tree);
      ParkedRay<ParkedShape> parked{&parkedTrees_[tree], &parkedShapes_[tree], &callback};
      parkedTrees_[tree].RayCast(&parked, input);
    });
  }
  SortFound();
  size_t n = std::min(found_.size(), results.size());
  for (size_t i = 0; i < n; ++i) {
    RaycastHit2D& hit = results[i];
    hit.collider = colliders_[found_[i].slot].handle;
    hit.point = FromB2(found_[i].point);
    hit.normal = FromB2(found_[i].normal);
    hit.fraction = found_[i].fraction;
    hit.distance = found_[i].fraction * reach;
  }
  return static_cast<int>(n);
}

}  // namespace engine
