// Physics query and step costs as the number of colliders grows.

#include <benchmark/benchmark.h>

#include <cmath>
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

// Boxes on a grid of constant density, so a query meets about as many shapes whatever the count.
float MakeGrid(engine::World& world, int count) {
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    auto* o = world.CreateObject("Box");
    o->transform().SetPosition({(i % side) * 1.5f, (i / side) * 1.5f, (i % 7) * 0.1f});
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  }
  return side * 1.5f;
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
  for (auto _ : state) {
    int n = physics.OverlapPointAll(points[i++ & 1023], {}, results);
    benchmark::DoNotOptimize(n);
  }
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
  for (auto _ : state) {
    Vec2 p = points[i++ & 1023];
    probe->transform().SetPosition({p.x, p.y, -1});
    int n = physics.OverlapCollider(*collider, {}, results);
    benchmark::DoNotOptimize(n);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OverlapQuery)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oLogN);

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
