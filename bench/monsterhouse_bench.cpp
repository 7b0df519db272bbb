// CPU cost of the monster house: one frame of a living room where 2 eyes follow a finger, 2 washing
// machines wash, 10 doors swing, 3 fruit spawners refill and a jug pours over glasses among 300
// props; and the kitchen's save and rebuild with every holder full. Each comes with its floor (see
// FloorTimer.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "game/bases/common/IOLiquidCarrier.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/bases/locations/IORotatingFiller.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/Utilities.h"
#include "game/locations/monsterhouse/FollowEye.h"
#include "game/locations/monsterhouse/IEClothsHolder.h"
#include "game/locations/monsterhouse/IEFruitSpawner.h"
#include "game/locations/monsterhouse/IELadleStand.h"
#include "game/locations/monsterhouse/IOTowel.h"
#include "game/locations/monsterhouse/IOWashingMachine.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOLiquidCarrier;
using Core::Entities::IOSimple;
using namespace Fablewick::DidivurAvuvo;

// A room of the shipped pack's templates: a hub 200 units wide with a floor.
struct Room {
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;

  Room() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"assetbundles/demo", "assetbundles/kitchen", "assetbundles/sciencelab",
                                    "assetbundles/halloween_kitchen", "assetbundles/halloween_livingroom",
                                    "assetbundles/halloween_bathroom"};
    loader->Init();
    world->Step();
    engine::SceneObject* root = world->CreateObject("Room");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({200, 10});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    hub->sceneId = "BenchMonsterHouse";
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
  T* Spawn(const char* guid, engine::Vec3 at) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    engine::SceneObject* copy = world->Instantiate(templ->Owner(), &hub->Owner(), at, engine::Quat::Identity());
    for (Core::Entities::IEntity* e : copy->GetComponentsInChildren<Core::Entities::IEntity>())
      if (!e->GetISystem()) e->SetISystem(hub);
    return copy->GetComponent<T>();
  }
  template <class T>
  T* Add(const char* name, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = world->CreateObject(name, parent ? parent : &hub->Owner());
    object->transform().SetPosition(at);
    object->AddComponent<engine::BoxCollider2D>();
    return object->AddComponent<T>();
  }
};

// One living-room frame: 2 eyes following a finger that moves every frame, 2 washing machines
// washing a towel (shut again as soon as a wash ends), 10 cupboard doors swinging every 30 frames,
// 3 fruit spawners whose fruit is taken every 300 frames, a jug held over 5 glasses in turn and 300
// props. Floor: each object's update reached through one virtual call.
void BM_LivingRoomFrame(benchmark::State& state) {
  Room room;
  std::vector<IObject*> objects;
  for (int i = 0; i < 2; ++i) {
    auto* eye = room.Add<FollowEye>("Eye", {i * 1.5f - 4, 2.5f, -0.5f});
    eye->eye = room.world->CreateObject("Pupil", &eye->Owner());
    eye->SetISystem(room.hub);
    objects.push_back(eye);
  }
  std::vector<IOWashingMachine*> washers;
  for (int i = 0; i < 2; ++i) {
    auto* washer = room.Spawn<IOWashingMachine>("mh-bath-washer", {i * 3.0f - 20, -2, -0.8f});
    auto* towel = room.Spawn<IOTowel>("mh-bath-towel", {i * 3.0f - 20, -2, -1});
    if (!washer || !towel || !washer->holder) break;
    washer->OnTap({-999, -999}, 0);  // open
    washer->holder->OnHandleInteractee(towel);
    washers.push_back(washer);
    objects.push_back(washer);
  }
  std::vector<IOAnimatedDoor*> doors;
  for (int i = 0; i < 10; ++i) {
    IObject* cupboard = room.Spawn<IObject>("kitchen-cupboard", {i * 3.0f - 60, 2.5f, 0});
    if (auto* door = cupboard ? cupboard->Owner().GetComponentInChildren<IOAnimatedDoor>() : nullptr) {
      doors.push_back(door);
      objects.push_back(door);
    }
  }
  IObject* apple = room.loader->LoadAssetByGUID<IObject>("mh-living-apple");
  std::vector<IEFruitSpawner*> spawners;
  for (int i = 0; i < 3 && apple; ++i) {
    auto* spawner = room.Add<IEFruitSpawner>("Spawner", {i * 3.0f + 20, -2.2f, -0.6f});
    spawner->spawnObjects = {&apple->Owner()};
    spawner->SetISystem(room.hub);
    spawners.push_back(spawner);
  }
  auto* jug = room.Spawn<IORotatingFiller>("kitchen-jug", {40, 0, -1});
  std::vector<IOLiquidCarrier*> glasses;
  for (int i = 0; i < 5; ++i) glasses.push_back(room.Spawn<IOLiquidCarrier>("kitchen-glass", {40.0f + i, -3.5f, -2}));
  for (int i = 0; i < 300; ++i)
    objects.push_back(room.Spawn<IOSimple>("demo-ball", {static_cast<float>(i % 100) * 1.9f - 95, -4.5f + (i / 100) * 0.1f, -3}));
  for (IObject* object : objects)
    if (!object) {
      state.SkipWithError("the monster-house templates are missing");
      return;
    }
  if (!jug || washers.size() != 2 || doors.size() != 10 || spawners.size() != 3) {
    state.SkipWithError("the monster-house templates are missing");
    return;
  }
  objects.push_back(jug);
  for (IOLiquidCarrier* glass : glasses) objects.push_back(glass);
  engine::Input& input = room.world->System<engine::Input>();
  input.Press(0, {960, 700});
  room.world->StepFrames(60);
  int frame = 0;
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    input.Move(0, {960.0f + static_cast<float>(frame % 200), 700});
    if (frame % 30 == 0)
      for (IOAnimatedDoor* door : doors) door->OnTap({-999, -999}, 0);
    for (IOWashingMachine* washer : washers)
      if (washer->currentState != 0) washer->OnTap({-999, -999}, 0);
    if (frame % 300 == 0)
      for (IEFruitSpawner* spawner : spawners)
        for (IObject* fruit : Utilities::GetImmediateIEntities<IObject>(spawner->transform())) fruit->SetParent(nullptr);
    IOLiquidCarrier* under = frame % 60 < 50 ? glasses[static_cast<std::size_t>(frame / 60 % 5)] : nullptr;
    ++frame;
    timer.Work([&] {
      room.world->Step();
      jug->Fill(under);
    });
    timer.Floor([&] {
      for (IObject* object : objects) object->IUpdate();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_LivingRoomFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The monster kitchen's save and rebuild with every holder full: the shipped kitchen's objects (the
// machine with a glass in its holder, the ladle stand with a spatula on each of its three hooks, a
// jug, the pot and its food, the dustbin) written as the room's records, turned to text, parsed,
// destroyed and made again from their templates with their records read. Floor: the same text
// parsed and written, and a bare copy of each template.
void BM_MonsterKitchenSaveAndRebuild(benchmark::State& state) {
  Room room;
  nlohmann::json shipped;
  if (auto text = room.world->Files().ReadAllText(std::string(TOVIK_CONTENT) + "/Storage/Halloween_Kitchen.json"))
    shipped = nlohmann::json::parse(*text, nullptr, false);
  if (!shipped.is_object() || !shipped.contains("items")) {
    state.SkipWithError("the shipped monster kitchen file is missing");
    return;
  }
  auto rebuild = [&](const nlohmann::json& items) {
    for (const nlohmann::json& record : items) {
      IObject* made = room.hub->GenerateIObject(record);
      if (!made) continue;
      for (Core::Entities::IEntity* e : made->Owner().GetComponentsInChildren<Core::Entities::IEntity>())
        if (!e->GetISystem()) e->SetISystem(room.hub);
      made->FromJSON(record);
    }
  };
  rebuild(shipped["items"]);
  room.world->StepFrames(60);
  auto* stand = room.world->FindObjectOfType<IELadleStand>();
  for (int i = 0; stand && i < 3; ++i) stand->OnHandleInteractee(room.Spawn<IObject>("mh-kitchen-spatula", {0, 0, -1}));
  room.world->StepFrames(30);
  std::vector<IObject*> templates;
  const nlohmann::json full = room.hub->ExportJSON();
  for (const nlohmann::json& record : full["items"])
    if (auto* t = room.loader->LoadAssetByGUID<IObject>(record.value("guid", ""))) templates.push_back(t);
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  std::string saved;
  for (auto _ : state) {
    std::vector<IObject*> old = Utilities::GetImmediateIEntities<IObject>(room.hub->transform());
    timer.Work([&] {
      saved = room.hub->ExportJSON().dump();
      rebuild(nlohmann::json::parse(saved)["items"]);
    });
    for (IObject* object : old) room.world->Destroy(&object->Owner());
    std::vector<engine::SceneObject*> copies;
    timer.Floor([&] {
      benchmark::DoNotOptimize(nlohmann::json::parse(saved).dump());
      for (IObject* t : templates) copies.push_back(room.world->Instantiate(t->Owner(), &room.hub->Owner()));
    });
    for (engine::SceneObject* copy : copies) room.world->Destroy(copy);
    room.world->Step();  // the destroys fall due
  }
  timer.Report();
  state.counters["items"] = static_cast<double>(nlohmann::json::parse(saved)["items"].size());
}
BENCHMARK(BM_MonsterKitchenSaveAndRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
