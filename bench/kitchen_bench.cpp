// CPU cost of the kitchen: one frame of a kitchen where 20 glasses fill and 10 cupboard doors swing
// among 300 props, and the kitchen's save and rebuild (its records written, turned to text, parsed
// and every object made again from its template). Each comes with its floor (see FloorTimer.h).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "PlainFloors.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/bases/town/IOWrapper.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/Utilities.h"
#include "game/bases/common/IOBasket.h"
#include "game/objects/common/IOGlass.h"

namespace {

using Core::Entities::IOGlass;
using Core::Entities::IObject;
using Core::Entities::IOSimple;
using Fablewick::DidivurAvuvo::IOAnimatedDoor;

// A kitchen of the shipped pack's templates: a hub 200 units wide with a floor.
struct Kitchen {
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;

  Kitchen() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"assetbundles/demo", "assetbundles/kitchen"};
    loader->Init();
    world->Step();
    engine::SceneObject* root = world->CreateObject("Kitchen");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({200, 10});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    hub->sceneId = "BenchKitchen";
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
    T* made = copy->GetComponent<T>();
    for (Core::Entities::IEntity* e : copy->GetComponentsInChildren<Core::Entities::IEntity>())
      if (!e->GetISystem()) e->SetISystem(hub);
    return made;
  }
};

// One frame of a kitchen: 20 glasses with a fill running, 10 cupboards whose doors swing every 30
// frames (each with a glass on its shelf), and 300 props on the floor. Floor, in plain loops
// (PlainFloors.h): one virtual call per object, one level step per glass and one touch-shape copy
// (a box's eight corner values) per door, the least such a frame changes.
void BM_KitchenFrame(benchmark::State& state) {
  Kitchen kitchen;
  std::vector<IOGlass*> glasses;
  for (int i = 0; i < 20; ++i) glasses.push_back(kitchen.Spawn<IOGlass>("kitchen-glass", {i * 1.0f - 90, -3.5f, -2}));
  std::vector<IOAnimatedDoor*> doors;
  for (int i = 0; i < 10; ++i) {
    IObject* cupboard = kitchen.Spawn<IObject>("kitchen-cupboard", {i * 3.0f - 60, 2.5f, 0});
    doors.push_back(cupboard->Owner().GetComponentInChildren<IOAnimatedDoor>());
    kitchen.Spawn<IOGlass>("kitchen-mug", {i * 3.0f - 60, 1.3f, -0.2f})->SetParent(
        cupboard->Owner().FindChild("CupboardShelf")->GetComponent<Core::Entities::IEntity>());
  }
  std::vector<IOSimple*> props;
  for (int i = 0; i < 300; ++i)
    props.push_back(kitchen.Spawn<IOSimple>("demo-ball", {static_cast<float>(i % 100) * 1.9f - 95, -4.5f + (i / 100) * 0.1f, -3}));
  for (IOSimple* prop : props) prop->OnReleased();
  kitchen.world->StepFrames(60);
  if (glasses.size() != 20 || doors.size() != 10 || !doors.back()) state.SkipWithError("the kitchen templates are missing");
  int frame = 0;
  bench::VirtualCalls updates(props.size() + glasses.size() + doors.size());
  std::vector<float> levels(glasses.size());
  std::vector<std::array<float, 8>> doorShapes(doors.size()), closedShapes(doors.size(), {0, 0, 1, 0, 1, 1, 0, 1});
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    if (frame % 30 == 0)
      for (IOAnimatedDoor* door : doors) door->OnTap({-999, -999}, 0);
    for (IOGlass* glass : glasses)
      if (glass->Level() >= 1) glass->SetLevel(0);
    if (frame % 100 == 0)
      for (IOGlass* glass : glasses) glass->StartRoutine(glass->FillIt());
    ++frame;
    timer.Work([&] { kitchen.world->Step(); });
    timer.Floor([&] {
      updates.Run();
      for (float& level : levels) level = level >= 1 ? 0 : level + 0.0001f;
      for (size_t i = 0; i < doorShapes.size(); ++i) doorShapes[i] = closedShapes[i];
      benchmark::ClobberMemory();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * 330);
}
BENCHMARK(BM_KitchenFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The kitchen's save and rebuild: the shipped kitchen's objects (cupboard with a mug, fridge with
// cheese, seats, juicer, glass with juice, jug, board, food, pot) written as the room's records,
// turned to text, parsed, destroyed and made again from their templates with their records read.
// Floor: the same text parsed by the JSON library and written again, and the heap blocks of each
// template's copy allocated and filled by memcpy (PlainFloors.h): the least a rebuild reads and makes.
void BM_KitchenSaveAndRebuild(benchmark::State& state) {
  Kitchen kitchen;
  nlohmann::json shipped;
  if (auto text = kitchen.world->Files().ReadAllText(std::string(TOVIK_CONTENT) + "/Storage/Home_Kitchen.json"))
    shipped = nlohmann::json::parse(*text, nullptr, false);
  if (!shipped.is_object() || !shipped.contains("items")) {
    state.SkipWithError("the shipped kitchen file is missing");
    return;
  }
  auto rebuild = [&](const nlohmann::json& items) {
    for (const nlohmann::json& record : items) {
      IObject* made = kitchen.hub->GenerateIObject(record);
      if (!made) continue;
      for (Core::Entities::IEntity* e : made->Owner().GetComponentsInChildren<Core::Entities::IEntity>())
        if (!e->GetISystem()) e->SetISystem(kitchen.hub);
      made->FromJSON(record);
    }
  };
  rebuild(shipped["items"]);
  kitchen.world->StepFrames(60);
  std::vector<IObject*> templates;
  for (const nlohmann::json& record : shipped["items"])
    if (auto* t = kitchen.loader->LoadAssetByGUID<IObject>(record.value("guid", ""))) templates.push_back(t);
  std::vector<std::unique_ptr<bench::BlockCopies>> templateBlocks;
  for (IObject* t : templates) templateBlocks.push_back(std::make_unique<bench::BlockCopies>(t->Owner()));
  const std::string floorText = kitchen.hub->ExportJSON().dump();
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  std::string saved = floorText;
  for (auto _ : state) {
    std::vector<IObject*> old = Utilities::GetImmediateIEntities<IObject>(kitchen.hub->transform());
    timer.Work([&] {
      saved = kitchen.hub->ExportJSON().dump();
      rebuild(nlohmann::json::parse(saved)["items"]);
    });
    for (IObject* object : old) kitchen.world->Destroy(&object->Owner());
    timer.Floor([&] {
      benchmark::DoNotOptimize(nlohmann::json::parse(floorText).dump());
      for (auto& blocks : templateBlocks) blocks->Copy();
    });
    for (auto& blocks : templateBlocks) blocks->Release();
    kitchen.world->Step();  // the destroys fall due
  }
  timer.Report();
  state.counters["items"] = static_cast<double>(nlohmann::json::parse(saved)["items"].size());
}
BENCHMARK(BM_KitchenSaveAndRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
