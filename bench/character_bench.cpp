// CPU cost of the characters: one frame of a room where 50 kids idle among 500 props, the same
// with 50 dressed kids, a kid's record written and read back, a kid dressed in 8 items and one
// restored from its record, a prop dropped on a kid's hand through the drop protocol, a dressed
// cat's record written and read back, and a frame of 10 cats, 10 sheep and 30 kids. Each comes with its floor (see FloorTimer.h).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "PlainFloors.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/FourLeggedBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IEWall.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"

namespace {

using _Brindlewood::Scripts::Cat_Character;
using Core::Entities::Character_2::CharacterBehaviour;
using Core::Entities::FourLegged::FourLeggedBehaviour;
using Core::Entities::Character_2::CharacterHand;
using Core::Entities::IOSimple;

// A room of the shipped pack's templates: a hub 200 units wide with a floor and a wall.
struct Room {
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;
  Core::Entities::IEWall* wall = nullptr;

  Room() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"assetbundles/demo"};
    loader->Init();
    world->Step();
    engine::SceneObject* root = world->CreateObject("Room");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({200, 10});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    auto* ground = Add<Core::Entities::IEMainGround>("MainGround", {0, -3, 0}, {200, 4});
    ground->width = 200;
    ground->height = 4;
    ground->depth = 4;
    hub->mainGround = ground;
    wall = Add<Core::Entities::IEWall>("Wall", {0, 2, 0}, {200, 6});
  }

  template <class T>
  T* Add(const char* name, engine::Vec3 at, engine::Vec2 size) {
    engine::SceneObject* o = world->CreateObject(name, &hub->Owner());
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    T* made = o->AddComponent<T>();
    made->SetISystem(hub);
    return made;
  }
  template <class T>
  T* Spawn(const char* guid, engine::Vec3 at) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    engine::SceneObject* copy = world->Instantiate(templ->Owner(), &hub->Owner(), at, engine::Quat::Identity());
    T* made = copy->GetComponent<T>();
    made->SetISystem(hub);
    return made;
  }
  static CharacterHand* LeftHand(CharacterBehaviour& kid) {
    for (auto& part : kid.parts)
      if (auto* hand = dynamic_cast<CharacterHand*>(part.Get()); hand && hand->IsLeftHand()) return hand;
    return nullptr;
  }
};

// One frame of a room where 50 kids idle against the wall (their random idle running, their hands
// following their bones) among 500 props lying on the floor. Floor: what the frame must do at
// least, in plain loops (PlainFloors.h): one virtual call per object and one pose copied per hand.
void BM_CharacterRoomFrame(benchmark::State& state) {
  Room room;
  std::vector<CharacterBehaviour*> kids;
  for (int i = 0; i < 50; ++i) {
    auto* kid = room.Spawn<CharacterBehaviour>("demo-kid", {static_cast<float>(i) * 3.5f - 90, 0, -2});
    if (!kid->OnHandleInteractor(room.wall)) state.SkipWithError("the wall did not take the kid");
    kids.push_back(kid);
  }
  std::vector<IOSimple*> props;
  for (int i = 0; i < 500; ++i)
    props.push_back(room.Spawn<IOSimple>("demo-ball", {static_cast<float>(i % 100) * 1.9f - 95, -4.5f + (i / 100) * 0.1f, -3}));
  room.world->StepFrames(60);
  std::vector<std::pair<engine::Transform*, engine::Transform*>> bones;
  for (CharacterBehaviour* kid : kids)
    for (auto& part : kid->parts)
      if (auto* hand = dynamic_cast<CharacterHand*>(part.Get())) bones.emplace_back(&hand->transform(), &hand->followHand->transform());
  bench::VirtualCalls updates(props.size() + kids.size());
  bench::PoseCopies poses(bones.size());
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] { room.world->Step(); });
    timer.Floor([&] {
      updates.Run();
      poses.Run();
      benchmark::ClobberMemory();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * 550);
}
BENCHMARK(BM_CharacterRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The character's record written, turned to text, parsed and read back into the parked copy.
// Floor: a record of the same shape and size copied, turned to text and parsed.
template <class C>
void TimeRecordRoundTrip(benchmark::State& state, C& from, C& parked) {
  const nlohmann::ordered_json sample = from.ToJSON(nullptr);
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] {
      std::string text = from.ToJSON(nullptr).dump();
      parked.FromJSON(nlohmann::json::parse(text));
      benchmark::DoNotOptimize(parked.partsData);
    });
    timer.Floor([&] {
      nlohmann::ordered_json copy = sample;
      benchmark::DoNotOptimize(nlohmann::json::parse(copy.dump()));
    });
  }
  timer.Report();
}

// A kid holding a ball: its record written, turned to text, parsed and read back into a parked
// kid. Floor: a record of the same shape and size built from plain values, turned to text and parsed.
void BM_CharacterJsonRoundTrip(benchmark::State& state) {
  Room room;
  auto* kid = room.Spawn<CharacterBehaviour>("demo-kid", {0, -3.5f, -2});
  auto* ball = room.Spawn<IOSimple>("demo-ball", {3, -3.5f, -2});
  Room::LeftHand(*kid)->OnHandleInteractee(ball);
  room.world->StepFrames(20);
  auto* parked = room.Spawn<CharacterBehaviour>("demo-kid", {5, -3.5f, -2});
  TimeRecordRoundTrip(state, *kid, *parked);
}
BENCHMARK(BM_CharacterJsonRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A ball let go over a kid's hand among the room's entities: the drop protocol finds the hand,
// which takes it. Floor: the physics library's query of the same boxes, a sort by depth and the
// take written as plain values (what the hand holds, and where).
void BM_DropOnCharacter(benchmark::State& state) {
  Room room;
  auto* kid = room.Spawn<CharacterBehaviour>("demo-kid", {0, -3.5f, -2});
  auto* ball = room.Spawn<IOSimple>("demo-ball", {3, -3.5f, -2});
  room.world->StepFrames(5);
  CharacterHand* hand = Room::LeftHand(*kid);
  const engine::Vec3 at = hand->transform().Position();

  b2World physics(b2Vec2(0, 0));
  struct Box {
    float z;
    Core::Entities::IEntity* entity;
  };
  std::vector<Box> boxes;
  for (Core::Entities::IEntity* entity : room.hub->Owner().GetComponentsInChildren<Core::Entities::IEntity>()) {
    if (entity == ball || !entity->MainCollider()) continue;
    boxes.push_back({entity->transform().Position().z, entity});
  }
  for (Box& box : boxes) {
    b2BodyDef def;
    def.position.Set((box.entity->Left() + box.entity->Right()) / 2, (box.entity->Bottom() + box.entity->Top()) / 2);
    b2PolygonShape shape;
    shape.SetAsBox(box.entity->Width() / 2, box.entity->Height() / 2);
    physics.CreateBody(&def)->CreateFixture(&shape, 0)->GetUserData().pointer = reinterpret_cast<uintptr_t>(&box);
  }
  struct Query : b2QueryCallback {
    std::vector<const Box*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(reinterpret_cast<const Box*>(f->GetUserData().pointer));
      return true;
    }
  } query;
  // The take's result in plain values: what the hand holds and where.
  struct PlainHand {
    std::vector<const Box*> held;
    std::array<float, 3> heldAt{};
  } plainHand;

  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    ball->SetParent(nullptr);
    ball->transform().SetPosition({at.x, at.y, Core::Systems::InteractiveSystem::DRAG_Z_ORDER});
    timer.Work([&] { ball->OnReleased(); });
    if (timer.WorkRuns() && hand->Child() != ball) state.SkipWithError("the hand did not take the ball");
    room.world->Step();  // sweeps the moves the take started, as the next frame would
    ball->SetParent(nullptr);
    ball->transform().SetPosition({at.x, at.y, Core::Systems::InteractiveSystem::DRAG_Z_ORDER});
    room.world->Step();
    timer.Floor([&] {
      query.found.clear();
      b2AABB around;
      around.lowerBound.Set(at.x - 0.5f, at.y - 0.5f);
      around.upperBound.Set(at.x + 0.5f, at.y + 0.5f);
      physics.QueryAABB(&query, around);
      std::sort(query.found.begin(), query.found.end(), [](const Box* a, const Box* b) { return a->z < b->z; });
      plainHand.held.assign(1, query.found.empty() ? nullptr : query.found.front());
      plainHand.heldAt = {at.x, at.y, at.z};
      benchmark::DoNotOptimize(plainHand);
    });
  }
  timer.Report();
}
BENCHMARK(BM_DropOnCharacter)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a dressed kid wears: a hat, glasses, a scarf, shoes, a shirt, two band-aids and a
// patterned mask.
constexpr const char* kOutfit[] = {"demo-hat", "demo-glasses", "demo-scarf", "demo-shoes",
                                   "demo-shirt", "demo-bandaid", "demo-bandaid", "demo-pattern-mask"};

std::vector<IOSimple*> Outfit(Room& room, engine::Vec3 at) {
  std::vector<IOSimple*> items;
  for (const char* guid : kOutfit) items.push_back(room.Spawn<IOSimple>(guid, at));
  return items;
}

void Wear(CharacterBehaviour& kid, const std::vector<IOSimple*>& items, benchmark::State& state) {
  for (IOSimple* item : items)
    if (!kid.OnHandleInteractee(item)) state.SkipWithError("the kid refused an item");
}

void Dress(Room& room, CharacterBehaviour& kid, benchmark::State& state) {
  Wear(kid, Outfit(room, kid.transform().Position()), state);
}

// One frame of the room with 50 kids wearing the 8 items each, idling against the wall among 500
// props. Floor: one virtual call per object, worn items included (PlainFloors.h).
void BM_DressedRoomFrame(benchmark::State& state) {
  Room room;
  std::vector<CharacterBehaviour*> kids;
  for (int i = 0; i < 50; ++i) {
    auto* kid = room.Spawn<CharacterBehaviour>("demo-kid", {static_cast<float>(i) * 3.5f - 90, 0, -2});
    Dress(room, *kid, state);
    if (!kid->OnHandleInteractor(room.wall)) state.SkipWithError("the wall did not take the kid");
    kids.push_back(kid);
  }
  std::vector<IOSimple*> props;
  for (int i = 0; i < 500; ++i)
    props.push_back(room.Spawn<IOSimple>("demo-ball", {static_cast<float>(i % 100) * 1.9f - 95, -4.5f + (i / 100) * 0.1f, -3}));
  room.world->StepFrames(60);
  std::vector<IOSimple*> worn;
  for (CharacterBehaviour* kid : kids)
    for (IOSimple* item : kid->Owner().GetComponentsInChildren<IOSimple>(true)) worn.push_back(item);
  bench::VirtualCalls updates(props.size() + worn.size() + kids.size());
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] { room.world->Step(); });
    timer.Floor([&] {
      updates.Run();
      benchmark::ClobberMemory();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * (550 + worn.size()));
}
BENCHMARK(BM_DressedRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A kid given the 8 items (made outside the timing), then a kid restored from its record as the
// palette restores one (a parked copy given the record, then bound, which wears fresh copies of the
// 8 templates); both kids are destroyed outside the timing. Floor: the heap blocks of the 9 template
// copies such a restore makes at least, allocated and filled by memcpy (PlainFloors.h).
void BM_DressAndRestore(benchmark::State& state) {
  Room room;
  std::vector<engine::SceneObject*> templates{&room.loader->LoadAssetByGUID<CharacterBehaviour>("demo-kid")->Owner()};
  for (const char* guid : kOutfit) templates.push_back(&room.loader->LoadAssetByGUID<IOSimple>(guid)->Owner());
  std::vector<std::unique_ptr<bench::BlockCopies>> templateBlocks;
  for (engine::SceneObject* original : templates) templateBlocks.push_back(std::make_unique<bench::BlockCopies>(*original));
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    CharacterBehaviour* dressed = nullptr;
    CharacterBehaviour* restored = nullptr;
    dressed = room.Spawn<CharacterBehaviour>("demo-kid", {0, -3.5f, -2});
    const std::vector<IOSimple*> items = Outfit(room, {0, -3.5f, -2});
    timer.Work([&] {
      Wear(*dressed, items, state);
      const nlohmann::json record = nlohmann::json::parse(nlohmann::ordered_json(dressed->ToJSON(nullptr)).dump());
      CharacterBehaviour* templ = room.loader->LoadAssetByGUID<CharacterBehaviour>("demo-kid");
      engine::SceneObject* copy =
          room.world->Instantiate(templ->Owner(), &room.hub->Owner(), {5, -3.5f, -2}, engine::Quat::Identity());
      restored = copy->GetComponent<CharacterBehaviour>();
      restored->FromJSON(record);
      restored->SetISystem(room.hub);
    });
    if (restored && !restored->wearablesData.headWearHandler.current) state.SkipWithError("the restored kid wears no hat");
    timer.Floor([&] {
      for (auto& copies : templateBlocks) copies->Copy();
    });
    for (auto& copies : templateBlocks) copies->Release();
    for (IOSimple* prop : room.hub->Owner().GetComponentsInChildren<IOSimple>(true))
      if (prop->Parent() == nullptr) room.world->Destroy(&prop->Owner());  // what the clothes replaced
    room.world->Destroy(&dressed->Owner());
    if (restored) room.world->Destroy(&restored->Owner());
    room.world->Step();
  }
  timer.Report();
}
BENCHMARK(BM_DressAndRestore)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A cat in a hat, glasses, a scarf and a tail ribbon: its record written, turned to text, parsed
// and read back (worn items included) into a parked cat. Floor: a record of the same shape and
// size copied, turned to text and parsed.
void BM_CatRecordRoundTrip(benchmark::State& state) {
  Room room;
  auto* cat = room.Spawn<Cat_Character>("demo-cat", {0, -3.5f, -2});
  for (const char* guid : {"demo-hat", "demo-glasses", "demo-scarf", "demo-tail-ribbon"})
    if (!cat->OnHandleInteractee(room.Spawn<Core::Entities::IOSimple>(guid, {3, -3.5f, -2})))
      state.SkipWithError("the cat did not wear an item");
  room.world->StepFrames(20);
  auto* parked = room.Spawn<Cat_Character>("demo-cat", {5, -3.5f, -2});
  TimeRecordRoundTrip(state, *cat, *parked);
}
BENCHMARK(BM_CatRecordRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of a room where 10 cats and 30 kids idle against the wall (their random idles running)
// beside 10 sheep. Floor: one virtual call per animal and character (PlainFloors.h).
void BM_PetRoomFrame(benchmark::State& state) {
  Room room;
  std::vector<Core::Entities::IObject*> all;
  for (int i = 0; i < 10; ++i) {
    auto* cat = room.Spawn<Cat_Character>("demo-cat", {static_cast<float>(i) * 4 - 90, 0, -2});
    if (!cat->OnHandleInteractor(room.wall)) state.SkipWithError("the wall did not take the cat");
    all.push_back(cat);
    all.push_back(room.Spawn<FourLeggedBehaviour>("demo-sheep", {static_cast<float>(i) * 4 - 50, -3.5f, -2}));
  }
  for (int i = 0; i < 30; ++i) {
    auto* kid = room.Spawn<CharacterBehaviour>("demo-kid", {static_cast<float>(i) * 3.5f - 10, 0, -2});
    if (!kid->OnHandleInteractor(room.wall)) state.SkipWithError("the wall did not take the kid");
    all.push_back(kid);
  }
  room.world->StepFrames(60);
  bench::VirtualCalls updates(all.size());
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] { room.world->Step(); });
    timer.Floor([&] {
      updates.Run();
      benchmark::ClobberMemory();
    });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_PetRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
