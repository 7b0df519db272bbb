// CPU cost of the town's play objects: one frame of a pool with 30 floaters, 20 balls and balloons
// bouncing at the fixed step, a growing tree and 300 props; and the party room's save and rebuild
// (its records written, turned to text, parsed and every object made again from its template),
// with 10 gift boxes holding toys, 4 cupboards, 5 hens at a bowl and a pool of 20 floaters. Each comes with its floor (see FloorTimer.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "game/bases/town/IOBall.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/Utilities.h"
#include "game/objects/town/IOBalloon.h"
#include "game/objects/town/IOSwimmingPool.h"
#include "game/objects/town/IOTreeTop.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;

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
    loader->requiredAssetBundles = {"assetbundles/demo", "assetbundles/partyroom", "assetbundles/gardenfarm",
                                    "assetbundles/beachpool"};
    loader->Init();
    world->Step();
    engine::SceneObject* root = world->CreateObject("Room");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({200, 10});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    hub->sceneId = "BenchTownRoom";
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
  // An entity of the kind on a new object with a box of the size, bound to the hub.
  template <class T>
  T* Make(const char* name, engine::Vec3 at, engine::Vec2 size, bool bind = true) {
    engine::SceneObject* object = world->CreateObject(name, &hub->Owner());
    object->transform().SetPosition(at);
    object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    T* made = object->AddComponent<T>();
    if (bind) made->SetISystem(hub);
    return made;
  }
};

// One frame: 30 floaters bobbing in a pool 30 wide, 10 balls and 10 balloons bouncing (their
// fixed steps), a tree top growing its crop on 6 spots again and again, and 300 props on the floor.
// Floor: the bob of each floater (one sine) and the Verlet step of each ball written to its
// transform, and each prop's update reached through one virtual call.
void BM_TownFrame(benchmark::State& state) {
  Room room;
  auto* pool = room.Make<IOSwimmingPool>("Pool", {-60, -2, -1}, {30, 2});
  std::vector<IOSimple*> floaters;
  for (int i = 0; i < 30; ++i) {
    IOSimple* floater = room.Spawn<IOSimple>("demo-ball", {-74.5f + static_cast<float>(i), -1.5f, -45});
    if (floater && pool->OnHandleInteractee(floater)) floaters.push_back(floater);
  }
  std::vector<IOBall*> balls;
  for (int i = 0; i < 20; ++i) {
    IOBall* ball = i % 2 ? room.Make<IOBalloon>("Balloon", {i * 0.4f - 4, 1, 0}, {0.8f, 0.8f}, false)
                         : room.Make<IOBall>("Ball", {i * 0.4f - 4, 1, 0}, {0.8f, 0.8f}, false);
    ball->gravity = -0.01f;
    ball->friction = 0.01f;
    ball->elasticity = 0.8f;
    ball->SetISystem(room.hub);
    ball->OnMoved({0.05f * static_cast<float>(i % 5) - 0.1f, 0.1f});
    ball->SetUpSimulation(-1, 1);
    balls.push_back(ball);
  }
  auto* tree = room.Make<IOTreeTop>("TreeTop", {40, 2, 0}, {4, 3}, false);
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject* spot = room.world->CreateObject("Spot", &tree->Owner());
    spot->transform().SetPosition({38.5f + static_cast<float>(i) * 0.6f, 2, 0});
    tree->fruitPosition.emplace_back(spot);
  }
  tree->fruits = room.loader->LoadAssetByGUID<IObject>("demo-apple");
  tree->fruitCount = 6;
  tree->scalingLerpSpeed = 2;
  tree->SetISystem(room.hub);
  std::vector<IOSimple*> props;
  for (int i = 0; i < 300; ++i)
    props.push_back(room.Spawn<IOSimple>("demo-ball", {static_cast<float>(i % 100) * 1.9f - 95, -4.5f + (i / 100) * 0.1f, -3}));
  for (IOSimple* prop : props) prop->OnReleased();
  room.world->StepFrames(60);
  if (floaters.size() != 30 || !tree->fruits) state.SkipWithError("the pool or the tree did not take their objects");
  int frame = 0;
  float t = 0;
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    // A crop grown whole is picked, so the tree keeps growing.
    if (++frame % 300 == 0)
      while (!tree->child.empty()) tree->child.front()->SetParent(nullptr);
    timer.Work([&] { room.world->Step(); });
    timer.Floor([&] {
      t += 1.0f / 60;
      for (IOSimple* floater : floaters) {
        const engine::Vec3 at = floater->LocalPosition();
        floater->SetLocalPosition({at.x, std::sin(t) * 0.05f, at.z});
      }
      for (IOBall* ball : balls) {
        const engine::Vec3 v = (ball->newPosition - ball->oldPosition) * 0.99f;
        ball->oldPosition = ball->newPosition;
        ball->newPosition = ball->newPosition + engine::Vec3{v.x, v.y - 0.01f, v.z};
        ball->transform().SetPosition(ball->newPosition);
      }
      for (IOSimple* prop : props) prop->IUpdate();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * 351);
}
BENCHMARK(BM_TownFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The party room's save and rebuild: the shipped room with 8 more gift boxes (each hiding a toy),
// 3 more cupboards, a food bowl with 5 hens and a pool with 20 ducks, written as the room's records, turned to text, parsed, destroyed and made
// again from their templates with their records read. Floor: the same text parsed and written,
// and a bare copy of each template.
void BM_PartyRoomSaveAndRebuild(benchmark::State& state) {
  Room room;
  nlohmann::json shipped;
  if (auto text = room.world->Files().ReadAllText(std::string(TOVIK_CONTENT) + "/Storage/Birthday_PartyRoom.json"))
    shipped = nlohmann::json::parse(*text, nullptr, false);
  if (!shipped.is_object() || !shipped.contains("items")) {
    state.SkipWithError("the shipped party room file is missing");
    return;
  }
  nlohmann::json items = shipped["items"];
  for (const nlohmann::json& record : shipped["items"]) {
    const std::string name = record.value("name", "");
    const int copies = name == "GiftBox" ? 8 : name == "Cupboard" ? 3 : 0;
    for (int i = 0; i < copies; ++i) {
      nlohmann::json copy = record;
      copy["pos_x"] = std::to_string(20 + 2 * i + (name == "Cupboard" ? 30 : 0));
      items.push_back(copy);
    }
  }
  auto at = [](const char* name, const char* guid, const char* path, float x, float y) {
    return nlohmann::json{{"name", name}, {"guid", guid}, {"path", path}, {"pos_x", std::to_string(x)},
                          {"pos_y", std::to_string(y)}, {"pos_z", "-0.3"}, {"rot", {0, 0, 0, 1}}};
  };
  nlohmann::json bowl = at("FoodBowl", "farm-food-bowl", "Templates/Farm/FoodBowl", 60, -3.4f);
  for (int i = 0; i < 5; ++i) bowl["children"].push_back(at("Hen", "farm-hen", "Templates/Farm/Hen", 58.5f + i * 0.7f, -3.2f));
  items.push_back(bowl);
  nlohmann::json pool = at("Pool", "pool-pool", "Templates/Pool/Pool", -60, -2.6f);
  for (int i = 0; i < 20; ++i) pool["children"].push_back(at("Duck", "pool-duck", "Templates/Pool/Duck", -63.8f + i * 0.4f, -2.05f));
  items.push_back(pool);
  auto rebuild = [&](const nlohmann::json& records) {
    for (const nlohmann::json& record : records) {
      IObject* made = room.hub->GenerateIObject(record);
      if (made) made->FromJSON(record);
    }
  };
  rebuild(items);
  room.world->StepFrames(60);
  std::vector<IObject*> templates;
  for (const nlohmann::json& record : items) {
    if (auto* t = room.loader->LoadAssetByGUID<IObject>(record.value("guid", ""))) templates.push_back(t);
    for (const nlohmann::json& held : record.value("children", nlohmann::json::array()))
      if (auto* t = room.loader->LoadAssetByGUID<IObject>(held.value("guid", ""))) templates.push_back(t);
  }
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
BENCHMARK(BM_PartyRoomSaveAndRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
