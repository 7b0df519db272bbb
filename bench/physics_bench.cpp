// Physics query and step costs as the number of colliders grows. The query benchmarks also time
// Box2D by itself on the same shapes (its tree query and exact test, nothing more) and report that
// floor ("floor_ns", CPU time per query) and the engine's multiple of it ("x_floor").

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Collider2D;
using engine::Ref;
using engine::Vec2;

engine::WorldOptions Options() {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_TEST_CONTENT;
  return options;
}

int GridSide(int count) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))); }
Vec2 GridPlace(int i, int side) { return {(i % side) * 1.5f, (i / side) * 1.5f}; }

// Boxes on a grid of constant density, so a query meets about as many shapes whatever the count.
float MakeGrid(engine::World& world, int count) {
  int side = GridSide(count);
  for (int i = 0; i < count; ++i) {
    auto* o = world.CreateObject("Box");
    Vec2 at = GridPlace(i, side);
    o->transform().SetPosition({at.x, at.y, (i % 7) * 0.1f});
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  }
  return side * 1.5f;
}

double ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The same grid in a bare Box2D world: one static body per box, queried as Box2D's own samples do.
class RawGrid {
 public:
  explicit RawGrid(int count) : world_(b2Vec2(0, 0)) {
    int side = GridSide(count);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < count; ++i) {
      b2BodyDef def;
      Vec2 at = GridPlace(i, side);
      def.position.Set(at.x, at.y);
      world_.CreateBody(&def)->CreateFixture(&box, 0);
    }
  }

  int OverlapPoint(Vec2 point) {
    struct Callback final : b2QueryCallback {
      b2Vec2 p;
      std::vector<b2Fixture*>* found;
      bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(p)) found->push_back(f);
        return true;
      }
    } callback;
    callback.p.Set(point.x, point.y);
    callback.found = &found_;
    found_.clear();
    b2AABB box;
    box.lowerBound = callback.p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = callback.p + b2Vec2(b2_linearSlop, b2_linearSlop);
    world_.QueryAABB(&callback, box);
    return static_cast<int>(found_.size());
  }

  int OverlapBox(Vec2 center, float halfExtent) {
    struct Callback final : b2QueryCallback {
      b2PolygonShape shape;
      b2Transform xf;
      std::vector<b2Fixture*>* found;
      bool ReportFixture(b2Fixture* f) override {
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) found->push_back(f);
        return true;
      }
    } callback;
    callback.shape.SetAsBox(halfExtent, halfExtent);
    callback.xf.Set(b2Vec2(center.x, center.y), 0);
    callback.found = &found_;
    found_.clear();
    b2AABB box;
    callback.shape.ComputeAABB(&box, callback.xf, 0);
    world_.QueryAABB(&callback, box);
    return static_cast<int>(found_.size());
  }

 private:
  b2World world_;
  std::vector<b2Fixture*> found_;
};

// Times `query` over as many of the points as the engine's loop ran and reports the floor beside
// the engine's own CPU time per query.
template <class F>
void ReportFloor(benchmark::State& state, double engineNs, const std::vector<Vec2>& points, F query) {
  auto runs = static_cast<size_t>(state.iterations());
  int total = 0;
  double start = ThreadCpuNs();
  for (size_t i = 0; i < runs; ++i) total += query(points[i & 1023]);
  double floorNs = (ThreadCpuNs() - start) / static_cast<double>(runs);
  benchmark::DoNotOptimize(total);
  state.counters["floor_ns"] = floorNs;
  state.counters["x_floor"] = engineNs / floorNs;
}

// Query points spread over the grid, the same for every run.
std::vector<Vec2> Points(float extent) {
  std::vector<Vec2> points;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 1024; ++i) points.push_back({next() * extent, next() * extent});
  return points;
}

void BM_PointQuery(benchmark::State& state) {
  engine::World world(Options());
  auto points = Points(MakeGrid(world, static_cast<int>(state.range(0))));
  auto& physics = world.System<engine::Physics2D>();
  physics.SyncTransforms();
  Ref<Collider2D> results[16];
  size_t i = 0;
  double start = ThreadCpuNs();
  for (auto _ : state) {
    int n = physics.OverlapPointAll(points[i++ & 1023], {}, results);
    benchmark::DoNotOptimize(n);
  }
  double engineNs = (ThreadCpuNs() - start) / static_cast<double>(state.iterations());
  RawGrid raw(static_cast<int>(state.range(0)));
  ReportFloor(state, engineNs, points, [&](Vec2 p) { return raw.OverlapPoint(p); });
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointQuery)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oLogN);

// The drop protocol's query: a dragged collider moved, then overlapped with the world.
void BM_OverlapQuery(benchmark::State& state) {
  engine::World world(Options());
  auto points = Points(MakeGrid(world, static_cast<int>(state.range(0))));
  auto* probe = world.CreateObject("Probe");
  auto* collider = probe->AddComponent<engine::BoxCollider2D>();
  collider->SetSize({1.2f, 1.2f});
  auto& physics = world.System<engine::Physics2D>();
  physics.SyncTransforms();
  Ref<Collider2D> results[100];
  size_t i = 0;
  double start = ThreadCpuNs();
  for (auto _ : state) {
    Vec2 p = points[i++ & 1023];
    probe->transform().SetPosition({p.x, p.y, -1});
    int n = physics.OverlapCollider(*collider, {}, results);
    benchmark::DoNotOptimize(n);
  }
  double engineNs = (ThreadCpuNs() - start) / static_cast<double>(state.iterations());
  RawGrid raw(static_cast<int>(state.range(0)));
  ReportFloor(state, engineNs, points, [&](Vec2 p) { return raw.OverlapBox(p, 0.6f); });
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OverlapQuery)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oLogN);

// A room of props rebuilt: range(0) colliders without bodies of their own, ten to a place on a
// floor that spans them all, made, taken in by one physics step and destroyed again. With range(1)
// a dynamic ball rests on the floor, so the step runs Box2D's solver too.
void BM_PropRebuild(benchmark::State& state) {
  engine::World world(Options());
  auto& physics = world.System<engine::Physics2D>();
  auto* floor = world.CreateObject("Floor");
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({1000, 20});
  if (state.range(1)) {
    auto* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({-20, 10.5f, 0});
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<engine::Rigidbody2D>();
  }
  physics.Simulate(1.0f / 60);
  int count = static_cast<int>(state.range(0));
  std::vector<engine::SceneObject*> props;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      auto* o = world.CreateObject("Prop");
      o->transform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100) * 0.01f, 0});
      o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
      props.push_back(o);
    }
    physics.Simulate(1.0f / 60);
    for (auto* o : props) world.DestroyNow(o);
    props.clear();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PropRebuild)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// One frame of 1,000 dynamic bodies bouncing without loss inside a closed room, so none sleeps.
void BM_FrameOf1000Bodies(benchmark::State& state) {
  engine::World world(Options());
  auto& physics = world.System<engine::Physics2D>();
  physics.SetGravity({0, 0});
  auto* room = world.CreateObject("Room");
  auto* walls = room->AddComponent<engine::EdgeCollider2D>();
  walls->SetPoints({{-1, -1}, {51, -1}, {51, 51}, {-1, 51}, {-1, -1}});
  walls->SetBounciness(1);
  walls->SetFriction(0);
  auto points = Points(50);
  for (int i = 0; i < 1000; ++i) {
    auto* o = world.CreateObject("Ball");
    o->transform().SetPosition({(i % 40) * 1.25f, (i / 40) * 2.0f, 0});
    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.3f);
    circle->SetBounciness(1);
    circle->SetFriction(0);
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetVelocity((points[static_cast<size_t>(i)] - Vec2{25, 25}) * 0.2f);
    rb->SetDrag(0);
  }
  world.StepFrames(10);
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameOf1000Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
