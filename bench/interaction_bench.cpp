// CPU cost of the interaction hub: one frame pass over the registered objects, and saving plus
// rebuilding a scene file (the rebuild's frame waits are left out: records are rebuilt directly).
// Each figure comes with its floor (see FloorTimer.h).
//
// The save and rebuild of 10,000 crowded props takes seconds per iteration; it runs only when the
// environment sets TOVIK_BENCH_SLOW=1.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "PlainFloors.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"

namespace {

// Where the props stand. Crowded: 100 columns one unit apart and rows 0.01 apart, so every added row
// lies over the others and each prop overlaps more props as the count grows. Even: rows two units
// apart and props 0.8 apart within a row, so each prop overlaps its two neighbours at any count.
enum class Layout { kCrowded, kEven };

engine::Vec3 PropPosition(Layout layout, int i) {
  float column = static_cast<float>(i % 100);
  float row = static_cast<float>(i / 100);
  if (layout == Layout::kCrowded) return {column, row * 0.01f, 0};
  return {column * 0.8f, row * 2, 0};
}

struct HubWorld {
  std::unique_ptr<engine::World> world;
  Core::Systems::InteractiveSystem* hub = nullptr;
  AssetLoader* loader = nullptr;

  explicit HubWorld(int objects, Layout layout = Layout::kCrowded) {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_TEST_CONTENT;
    world = std::make_unique<engine::World>(options);
    engine::SceneObject* builder = world->CreateObject("SceneBuilder");
    loader = builder->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/hub"};
    loader->Init();
    world->Step();
    engine::SceneObject* root = world->CreateObject("Hub");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({1000, 20});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>();
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    auto* templ = loader->LoadAssetByGUID<Core::Entities::IOSimple>("hub-prop");
    for (int i = 0; i < objects; ++i) {
      engine::SceneObject* copy =
          world->Instantiate(templ->Owner(), root, PropPosition(layout, i), engine::Quat::Identity());
      copy->GetComponent<Core::Entities::IOSimple>()->SetISystem(hub);
    }
  }
};

// Idle props sleep, so the pass over them is the least a pass could cost. Floor: one virtual call per
// object (PlainFloors.h).
void BM_HubFrame(benchmark::State& state) {
  HubWorld w(static_cast<int>(state.range(0)));
  bench::VirtualCalls floorObjects(static_cast<size_t>(state.range(0)));
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] { w.hub->OnFrame(); });
    timer.Floor([&] {
      floorObjects.Run();
      benchmark::ClobberMemory();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HubFrame)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The awake path: every prop held by the one pointer, so each follows it and moves every frame.
// Floor: one virtual call per prop that follows a pointer and writes its new position
// (PlainFloors.h), the least a frame of moving props does.
void BM_HubFrameAllMoving(benchmark::State& state) {
  HubWorld w(static_cast<int>(state.range(0)));
  for (auto* prop : w.hub->Owner().GetComponentsInChildren<Core::Entities::IOSimple>()) prop->draggingPointerId = 0;
  bench::PointerFollowers floorObjects(static_cast<size_t>(state.range(0)));
  const auto dt = static_cast<float>(w.world->DeltaTime());
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] { w.hub->OnFrame(); });
    timer.Floor([&] {
      floorObjects.Run(1, 2, dt);
      benchmark::ClobberMemory();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HubFrameAllMoving)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Floor: the same scene file's JSON written to text and parsed back by the JSON library alone, the
// least a save and read of those records does.
void SaveAndRebuild(benchmark::State& state, Layout layout) {
  HubWorld w(static_cast<int>(state.range(0)), layout);
  const std::string file = "BenchRoom.json";
  std::vector<engine::SceneObject*> rebuilt;
  nlohmann::json data;
  auto saveAndRebuild = [&] {
    data = w.hub->ExportJSON();
    StorageManager::Write(file, data.dump());
    std::string problem;
    nlohmann::json read = Core::Systems::SceneFile::Parse(StorageManager::ReadNow(file, "{}"), problem);
    for (const nlohmann::json& record : read["items"])
      if (auto* object = w.hub->GenerateIObject(record)) rebuilt.push_back(&object->Owner());
  };
  // Between visits frames pass: the rebuilt copies go and the world's queues drain.
  auto leave = [&] {
    for (engine::SceneObject* o : rebuilt) w.world->Destroy(o);
    rebuilt.clear();
    w.world->Step();
  };
  // One visit first, untimed, as a player's room has been visited before: the big sizes run one
  // timed visit only, which would otherwise also pay for the process's first touch of its memory.
  auto floor = [&] {
    nlohmann::json parsed = nlohmann::json::parse(data.dump());
    benchmark::DoNotOptimize(parsed);
  };
  saveAndRebuild();
  floor();
  leave();
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work(saveAndRebuild);
    timer.Floor(floor);
    leave();
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

bool SlowRunsWanted() {
  const char* slow = std::getenv("TOVIK_BENCH_SLOW");
  return slow && std::string(slow) == "1";
}

// The growth slope reads as log(t(10000) / t(100)) / log(100): 1 for linear cost, 2 for quadratic.
void BM_SceneSaveAndRebuild(benchmark::State& state) { SaveAndRebuild(state, Layout::kCrowded); }
BENCHMARK(BM_SceneSaveAndRebuild)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Apply([](benchmark::internal::Benchmark* b) {
      if (SlowRunsWanted()) b->Arg(10000);
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SceneSaveAndRebuildEvenDensity(benchmark::State& state) { SaveAndRebuild(state, Layout::kEven); }
BENCHMARK(BM_SceneSaveAndRebuildEvenDensity)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
