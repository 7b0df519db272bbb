// CPU cost of the town objects: one frame of a street where both ambulances drive with 10 objects
// in their slots, a belt carries 40 objects and 300 props stand by, and the shop's save and rebuild
// (4 shelves of 15 goods, the scale and the belt with its riders). Each comes with its floor (see
// FloorTimer.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/Utilities.h"
#include "game/objects/town/Ambulance_PCGF.h"
#include "game/objects/town/IEShelf.h"
#include "game/objects/town/IOAmbulance.h"
#include "game/objects/town/IOConveyorBelt.h"

namespace {

using Core::Entities::AmbulanceBase;
using Core::Entities::IObject;
using Core::Entities::IOConveyorBelt;
using Core::Entities::IOSimple;

// A street of the shipped pack's templates: a hub 400 units wide with a floor.
struct Street {
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;

  Street() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"assetbundles/demo", "assetbundles/shop"};
    loader->Init();
    world->Step();
    engine::SceneObject* root = world->CreateObject("Street");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({400, 10});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    hub->sceneId = "BenchStreet";
    engine::SceneObject* floor = world->CreateObject("MainGround", root);
    floor->transform().SetPosition({0, -3, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({400, 4});
    auto* ground = floor->AddComponent<Core::Entities::IEMainGround>();
    ground->width = 400;
    ground->height = 4;
    ground->depth = 4;
    hub->mainGround = ground;
    ground->SetISystem(hub);
  }

  template <class T>
  T* Spawn(const char* guid, engine::Vec3 at) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    engine::SceneObject* copy = world->Instantiate(templ->Owner(), &hub->Owner(), at, engine::Quat::Identity());
    copy->SetName(templ->Owner().Name());
    for (Core::Entities::IEntity* e : copy->GetComponentsInChildren<Core::Entities::IEntity>())
      if (!e->GetISystem()) e->SetISystem(hub);
    return copy->GetComponent<T>();
  }
  engine::SceneObject* Marker(engine::Vec3 at) {
    engine::SceneObject* marker = world->CreateObject("Marker", &hub->Owner());
    marker->transform().SetPosition(at);
    return marker;
  }
  // An ambulance shuttling between x from and x to, with a door and 10 props in its slots.
  template <class T>
  T* Ambulance(float from, float to) {
    engine::SceneObject* object = world->CreateObject("Ambulance", &hub->Owner());
    object->transform().SetPosition({from, -2, -1});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({4, 2});
    T* made = object->AddComponent<T>();
    made->starts = Marker({to, -2, 0});
    made->ends = Marker({from, -2, 0});
    engine::SceneObject* door = world->CreateObject("Door", object);
    door->AddComponent<engine::BoxCollider2D>();
    auto* d = door->AddComponent<Fablewick::DidivurAvuvo::IOAnimatedDoor>();
    d->totalStates = 2;
    made->frontDoor = d;
    for (int i = 0; i < 10; ++i) {
      engine::SceneObject* slot = world->CreateObject("Slot", object);
      slot->transform().SetLocalPosition({i * 0.3f - 1.5f, 0, -0.1f});
      slot->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
      slot->AddComponent<IOSimple>()->SetISystem(hub);
      made->Slots.emplace_back(slot);
    }
    made->SetISystem(hub);
    d->SetISystem(hub);
    return made;
  }
};

// One frame: both ambulances driving (each 10 objects in its slots, its arrival restarted every
// 240 frames), a belt carrying 40 objects (brought back to its left end when the last falls off)
// and 300 props on the floor. Floor: each object's update reached through one virtual call and the
// belt's steps (its holder moved and every rider's ends tested).
void BM_StreetFrame(benchmark::State& state) {
  Street street;
  std::vector<AmbulanceBase*> ambulances{street.Ambulance<Core::Entities::IOAmbulance>(-150, -130),
                                         street.Ambulance<Core::Entities::Ambulance_PCGF>(150, 130)};
  auto* belt = street.Spawn<IOConveyorBelt>("shop-belt", {0, -1.7f, 0});
  std::vector<IOSimple*> goods;
  for (int i = 0; i < 40; ++i) goods.push_back(street.Spawn<IOSimple>("shop-cereal", {-2, -1, -1}));
  std::vector<IOSimple*> props;
  for (int i = 0; i < 300; ++i)
    props.push_back(street.Spawn<IOSimple>("demo-ball", {static_cast<float>(i % 100) * 1.9f - 95, -4.5f, -3}));
  for (IOSimple* prop : props) prop->OnReleased();
  if (!belt || goods.back() == nullptr) {
    state.SkipWithError("the shop templates are missing");
    return;
  }
  for (int i = 0; i < 40; ++i) {
    goods[i]->SetPosition({-2.4f + i * 0.02f, -1, -1});
    belt->AddIObject(goods[i]);
  }
  // The floor's belt: the riders' left edges in a plain array, stepped and tested against the end.
  std::vector<float> riderLefts(40, -2.4f);
  const float beltRight = belt->Right() + IOConveyorBelt::EndMargin;
  int frame = 0;
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    if (frame % 240 == 0)
      for (AmbulanceBase* ambulance : ambulances) {
        ambulance->StopAllRoutinesOnObject();
        ambulance->StartRoutine(ambulance->AmbulanceComing());
      }
    if (belt->list.empty()) {
      belt->contents->transform().SetLocalPosition({0, 0, -0.01f});
      for (int i = 0; i < 40; ++i) {
        goods[i]->StopAllRoutinesOnObject();
        goods[i]->SetPosition({-2.4f + i * 0.02f, -1, -1});
        belt->AddIObject(goods[i]);
      }
      std::fill(riderLefts.begin(), riderLefts.end(), -2.4f);
    }
    ++frame;
    timer.Work([&] { street.world->Step(); });
    timer.Floor([&] {
      for (IOSimple* prop : props) prop->IUpdate();
      for (AmbulanceBase* ambulance : ambulances) {
        ambulance->IObject::IUpdate();
        for (auto& slot : ambulance->Slots) slot->GetComponent<IObject>()->IUpdate();
      }
      int off = 0;
      for (float& x : riderLefts) off += (x += IOConveyorBelt::StepPerFrame) > beltRight;
      benchmark::DoNotOptimize(off);
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * 362);
}
BENCHMARK(BM_StreetFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The shop's save and rebuild: 4 shelves with 15 goods each, the scale and the belt, written as
// the room's records, turned to text, parsed, destroyed and made again from their templates with
// their records read. Floor: the same text parsed and written, and a bare copy of each template.
void BM_ShopSaveAndRebuild(benchmark::State& state) {
  Street shop;
  for (int s = 0; s < 4; ++s) {
    IObject* shelf = shop.Spawn<IObject>("shop-shelf", {s * 6.0f - 9, 1.2f, 0});
    if (!shelf) break;
    auto* top = shelf->Owner().GetComponentInChildren<Core::Entities::IEShelf>();
    for (int i = 0; i < 15; ++i) {
      auto* good = shop.Spawn<IObject>("shop-cereal", {s * 6.0f - 10.5f + i * 0.2f, 1.9f, -1});
      top->OnHandleInteractee(good);
    }
  }
  shop.Spawn<IObject>("shop-scale", {14, -2.3f, 0});
  shop.Spawn<IObject>("shop-belt", {20, -1.7f, 0});
  shop.world->StepFrames(90);
  auto rebuild = [&](const nlohmann::json& items) {
    for (const nlohmann::json& record : items) {
      IObject* made = shop.hub->GenerateIObject(record);
      if (!made) continue;
      for (Core::Entities::IEntity* e : made->Owner().GetComponentsInChildren<Core::Entities::IEntity>())
        if (!e->GetISystem()) e->SetISystem(shop.hub);
      made->FromJSON(record);
    }
  };
  std::vector<IObject*> templates;
  std::string saved = shop.hub->ExportJSON().dump();
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.contains("guid") && node["guid"].is_string())
        if (auto* t = shop.loader->LoadAssetByGUID<IObject>(node["guid"].get<std::string>())) templates.push_back(t);
      for (const auto& [key, value] : node.items()) collect(value);
    } else if (node.is_array()) {
      for (const auto& value : node) collect(value);
    }
  };
  collect(nlohmann::json::parse(saved));
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    std::vector<IObject*> old = Utilities::GetImmediateIEntities<IObject>(shop.hub->transform());
    timer.Work([&] {
      saved = shop.hub->ExportJSON().dump();
      rebuild(nlohmann::json::parse(saved)["items"]);
    });
    for (IObject* object : old) shop.world->Destroy(&object->Owner());
    std::vector<engine::SceneObject*> copies;
    timer.Floor([&] {
      benchmark::DoNotOptimize(nlohmann::json::parse(saved).dump());
      for (IObject* t : templates) copies.push_back(shop.world->Instantiate(t->Owner(), &shop.hub->Owner()));
    });
    for (engine::SceneObject* copy : copies) shop.world->Destroy(copy);
    shop.world->Step();  // the destroys fall due
  }
  timer.Report();
  state.counters["objects"] = static_cast<double>(templates.size());
}
BENCHMARK(BM_ShopSaveAndRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
