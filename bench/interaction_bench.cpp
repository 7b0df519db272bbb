// CPU cost of the interaction hub: one frame pass over the registered objects, and saving plus
// rebuilding a scene file (the rebuild's frame waits are left out: records are rebuilt directly).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"

namespace {

struct HubWorld {
  std::unique_ptr<engine::World> world;
  Core::Systems::InteractiveSystem* hub = nullptr;
  AssetLoader* loader = nullptr;

  explicit HubWorld(int objects) {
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
      engine::Vec3 at{static_cast<float>(i % 100), static_cast<float>(i / 100) * 0.01f, 0};
      engine::SceneObject* copy = world->Instantiate(templ->Owner(), root, at, engine::Quat::Identity());
      copy->GetComponent<Core::Entities::IOSimple>()->SetISystem(hub);
    }
  }
};

void BM_HubFrame(benchmark::State& state) {
  HubWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) w.hub->OnFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HubFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SceneSaveAndRebuild(benchmark::State& state) {
  HubWorld w(static_cast<int>(state.range(0)));
  const std::string file = "BenchRoom.json";
  std::vector<engine::SceneObject*> rebuilt;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    nlohmann::json data = w.hub->ExportJSON();
    StorageManager::Write(file, data.dump());
    std::string problem;
    nlohmann::json read = Core::Systems::SceneFile::Parse(StorageManager::ReadNow(file, "{}"), problem);
    for (const nlohmann::json& record : read["items"])
      if (auto* object = w.hub->GenerateIObject(record)) rebuilt.push_back(&object->Owner());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Between visits frames pass: the rebuilt copies go and the world's queues drain.
    for (engine::SceneObject* o : rebuilt) w.world->Destroy(o);
    rebuilt.clear();
    w.world->Step();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneSaveAndRebuild)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
