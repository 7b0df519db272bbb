// CPU cost of letting go of an object over many candidates (the drop protocol), and of one frame of
// dragging an object across a crowded scene. The drop comes with its floor (see FloorTimer.h).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FloorTimer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace {

// A ground-like entity that is asked and declines, so the walk visits every candidate.
class DecliningTarget : public Core::Entities::IEntity {
 public:
  void Init() override { id = 4; }
  bool OnHandleInteractee(Core::Entities::IObject*) override { return false; }
};

struct DropWorld {
  std::unique_ptr<engine::World> world;
  Core::Systems::InteractiveSystem* hub = nullptr;
  Core::Entities::IOSimple* object = nullptr;

  DropWorld() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_TEST_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    engine::SceneObject* root = world->CreateObject("Hub");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({1000, 20});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    engine::SceneObject* groundObject = world->CreateObject("Ground", root);
    groundObject->transform().SetPosition({0, -9, 10});
    groundObject->AddComponent<engine::BoxCollider2D>();
    auto* ground = groundObject->AddComponent<Core::Entities::IEMainGround>();
    ground->SetISystem(hub);
    hub->mainGround = ground;
    object = Add<Core::Entities::IOSimple>("Cup", {0, 0, -45}, {1, 1});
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
};

// The least a drop could cost, with the physics library alone: one broad-phase query over the same
// boxes, the exact overlap test of each box found, a sort by depth and one virtual call per candidate.
class DropFloor : private b2QueryCallback {
 public:
  DropFloor() : world_(b2Vec2(0, 0)) {
    dropped_.SetAsBox(0.5f, 0.5f);
    droppedAt_.SetIdentity();
  }

  void AddBox(engine::Vec3 at, engine::Vec2 size, Core::Entities::IEntity* entity) {
    b2BodyDef def;
    def.position.Set(at.x, at.y);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    b2Fixture* fixture = world_.CreateBody(&def)->CreateFixture(&box, 0);
    entries_.push_back(std::make_unique<Entry>(Entry{at.z, entity}));
    fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(entries_.back().get());
  }

  // Returns how many candidates declined, so the calls cannot be left out.
  int Drop(Core::Entities::IObject* dropped) {
    found_.clear();
    b2AABB box;
    box.lowerBound.Set(-0.5f, -0.5f);
    box.upperBound.Set(0.5f, 0.5f);
    world_.QueryAABB(this, box);
    std::sort(found_.begin(), found_.end(), [](const Entry* a, const Entry* b) { return a->z < b->z; });
    int declined = 0;
    for (const Entry* e : found_)
      if (e->entity && !e->entity->OnHandleInteractee(dropped)) ++declined;
    return declined;
  }

 private:
  struct Entry {
    float z;
    Core::Entities::IEntity* entity;
  };

  bool ReportFixture(b2Fixture* fixture) override {
    if (b2TestOverlap(fixture->GetShape(), 0, &dropped_, 0, fixture->GetBody()->GetTransform(), droppedAt_))
      found_.push_back(reinterpret_cast<const Entry*>(fixture->GetUserData().pointer));
    return true;
  }

  b2World world_;
  b2PolygonShape dropped_;
  b2Transform droppedAt_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<const Entry*> found_;
};

// range(0) candidates under the object; range(1) the depth step between them in hundredths
// (1: one run of close depths sorted by distance, 10: the query's order kept).
void BM_DropProtocol(benchmark::State& state) {
  DropWorld w;
  DropFloor floor;
  floor.AddBox({0, 0, 0}, {1000, 20}, nullptr);  // the hub's own box
  floor.AddBox({0, -9, 10}, {1, 1}, nullptr);    // the ground's
  int count = static_cast<int>(state.range(0));
  float depthStep = static_cast<float>(state.range(1)) / 100;
  for (int i = 0; i < count; ++i) {
    engine::Vec3 at{static_cast<float>(i % 7) * 0.1f, 0, 1 + i * depthStep};
    floor.AddBox(at, {4, 4}, w.Add<DecliningTarget>("Shelf", at, {4, 4}));
  }
  w.world->Step();
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] {
      w.object->transform().SetPosition({0, 0, -45});
      w.object->OnReleased();
    });
    timer.Floor([&] { benchmark::DoNotOptimize(floor.Drop(w.object)); });
  }
  timer.Report();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DropProtocol)->Args({10, 1})->Args({100, 1})->Args({100, 10})->UseManualTime()->Unit(benchmark::kMicrosecond);

// One world frame while a finger drags an object across a scene of range(0) props.
void BM_DragFrame(benchmark::State& state) {
  DropWorld w;
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    w.Add<Core::Entities::IOSimple>("Prop", {static_cast<float>(i % 100) * 2 - 100, static_cast<float>(i / 100) - 5, 0},
                                    {1, 1});
  engine::Input& input = w.world->System<engine::Input>();
  w.world->Step();
  input.Press(0, {960, 540});
  w.world->Step();
  float x = 960;
  for (auto _ : state) {
    x = x > 1800 ? 100 : x + 7;
    input.Move(0, {x, 540});
    w.world->Step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
