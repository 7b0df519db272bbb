// CPU cost of the town rooms: one fixed step of 6 hanging ropes of 20 points, and the party
// kitchen's save and rebuild (a stove with a pot of 5 foods, a second pot of 5 foods, a cake stand
// with its cake and 10 toppings: the records written, turned to text, parsed and every object made
// again from its template, nested holders and all). Each comes with its floor (see FloorTimer.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "engine/core/World.h"
#include "engine/math/Vec2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/Utilities.h"
#include "game/objects/town/IOStove.h"
#include "game/objects/town/IOUtensils.h"
#include "game/objects/town/PartyCake.h"
#include "game/objects/town/Rope.h"

namespace {

using Core::Entities::IObject;

constexpr int kRopes = 6, kPoints = 20;

void BM_RopesFixedStep(benchmark::State& state) {
  engine::World world;
  std::vector<Core::Entities::Rope*> ropes;
  for (int r = 0; r < kRopes; ++r) {
    engine::SceneObject* holder = world.CreateObject("Rope");
    auto* rope = holder->AddComponent<Core::Entities::Rope>();
    rope->startpoint = world.CreateObject("Start");
    rope->startpoint->transform().SetPosition({static_cast<float>(r) * 2, 3, 0});
    rope->endpoint = world.CreateObject("End");
    rope->endpoint->transform().SetPosition({static_cast<float>(r) * 2 + 3, 3, 0});
    rope->segmentLength = kPoints;
    ropes.push_back(rope);
  }
  world.Step();
  // Floor: the same Verlet step and 50 constraint passes on plain arrays of points, without the
  // component around them: the least work that moves the same points the same way.
  struct Plain {
    std::vector<engine::Vec2> now, old;
    engine::Vec2 start, end;
  };
  std::vector<Plain> plain(kRopes);
  for (int r = 0; r < kRopes; ++r) {
    plain[r].start = {static_cast<float>(r) * 2, 3};
    plain[r].end = {plain[r].start.x + 3, 3};
    for (int i = 0; i < kPoints; ++i) plain[r].now.push_back({plain[r].start.x, 3 - 0.25f * static_cast<float>(i)});
    plain[r].old = plain[r].now;
  }
  const float dt = 1.0f / 50;
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] {
      for (Core::Entities::Rope* rope : ropes) rope->Simulate(dt);
    });
    timer.Floor([&] {
      for (Plain& p : plain) {
        for (int i = 1; i < kPoints; ++i) {
          const engine::Vec2 v = p.now[i] - p.old[i];
          p.old[i] = p.now[i];
          p.now[i] = p.now[i] + v + engine::Vec2{0, -1.5f} * dt;
        }
        for (int pass = 0; pass < 50; ++pass) {
          p.now.front() = p.start;
          p.now.back() = p.end;
          for (int i = 0; i + 1 < kPoints; ++i) {
            const engine::Vec2 d = p.now[i] - p.now[i + 1];
            const float dist = d.Length();
            if (dist <= 1e-5f) continue;
            const engine::Vec2 c = d * ((dist - 0.25f) / dist);
            if (i) {
              p.now[i] = p.now[i] - c * 0.5f;
              p.now[i + 1] = p.now[i + 1] + c * 0.5f;
            } else {
              p.now[1] = p.now[1] + c;
            }
          }
        }
      }
      benchmark::DoNotOptimize(plain.data());
    });
  }
  timer.Report();
}
BENCHMARK(BM_RopesFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A party kitchen of the test templates under a hub 200 units wide with a floor.
struct Kitchen {
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;

  Kitchen() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_TEST_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/towntest"};
    loader->Init();
    world->Step();
    engine::SceneObject* root = world->CreateObject("PartyKitchen");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({200, 10});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    hub->sceneId = "BenchPartyKitchen";
    engine::SceneObject* floor = world->CreateObject("MainGround", root);
    floor->transform().SetPosition({0, -3, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({200, 4});
    auto* ground = floor->AddComponent<Core::Entities::IEMainGround>();
    ground->width = 200;
    ground->height = 4;
    ground->depth = 4;
    hub->mainGround = ground;
    ground->SetISystem(hub);
  }
  template <class T>
  T* Make(const char* guid, float x) {
    return dynamic_cast<T*>(hub->GenerateIObject(
        {{"guid", guid}, {"pos_x", std::to_string(x)}, {"pos_y", "-2"}, {"pos_z", "-1"}}));
  }
};

void BM_PartyKitchenSaveAndRebuild(benchmark::State& state) {
  Kitchen kitchen;
  auto* stove = kitchen.Make<Core::Entities::IOStove>("town-stove", -6);
  auto* onStove = kitchen.Make<Core::Entities::IOUtensils>("town-pot", -3);
  auto* aside = kitchen.Make<Core::Entities::IOUtensils>("town-pot", 0);
  auto* stand = kitchen.Make<Core::Entities::BirthdayCakeBase_BP>("town-cake-stand", 4);
  auto* cake = kitchen.Make<Core::Entities::BirthdayCake_BP>("town-cake", 6);
  if (!stove || !onStove || !aside || !stand || !cake) {
    state.SkipWithError("the test templates are missing");
    return;
  }
  stove->OnHandleInteractee(onStove);
  for (auto* pot : {onStove, aside})
    for (int i = 0; i < 5; ++i) pot->OnHandleInteractee(kitchen.Make<Core::Entities::IOSimple>("town-food", 8));
  stand->OnHandleInteractee(cake);
  for (int i = 0; i < 10; ++i) cake->OnHandleInteractee(kitchen.Make<Core::Entities::Toppings_BP>("town-topping", 9));
  kitchen.world->StepFrames(60);
  auto rebuild = [&](const nlohmann::json& items) {
    for (const nlohmann::json& record : items)
      if (IObject* made = kitchen.hub->GenerateIObject(record)) made->FromJSON(record);
  };
  // The templates the rebuild copies, once per object it makes (the held ones included).
  std::vector<IObject*> templates;
  std::string saved = kitchen.hub->ExportJSON().dump();
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& record) {
    if (auto* t = kitchen.loader->LoadAssetByGUID<IObject>(record.value("guid", ""))) templates.push_back(t);
    if (record.contains("children"))
      for (const nlohmann::json& child : record["children"]) collect(child);
  };
  const nlohmann::json first = nlohmann::json::parse(saved);
  for (const nlohmann::json& record : first["items"]) collect(record);
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    std::vector<IObject*> old = Utilities::GetImmediateIEntities<IObject>(kitchen.hub->transform());
    timer.Work([&] {
      saved = kitchen.hub->ExportJSON().dump();
      const nlohmann::json parsed = nlohmann::json::parse(saved);
      rebuild(parsed["items"]);
    });
    for (IObject* object : old) kitchen.world->Destroy(&object->Owner());
    // Floor: the saved text parsed and written again by the JSON library alone, and a bare copy of
    // each object's template: no record can be turned into its objects with less.
    std::vector<engine::SceneObject*> copies;
    timer.Floor([&] {
      benchmark::DoNotOptimize(nlohmann::json::parse(saved).dump());
      for (IObject* t : templates) copies.push_back(kitchen.world->Instantiate(t->Owner(), &kitchen.hub->Owner()));
    });
    for (engine::SceneObject* copy : copies) kitchen.world->Destroy(copy);
    kitchen.world->Step();
  }
  timer.Report();
  state.counters["objects"] = static_cast<double>(templates.size());
  state.counters["items"] = static_cast<double>(first["items"].size());
}
BENCHMARK(BM_PartyKitchenSaveAndRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
