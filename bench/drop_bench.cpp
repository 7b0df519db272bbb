// CPU cost of letting go of an object over many candidates (the drop protocol), and of one frame of
// dragging an object across a crowded scene.
#include <benchmark/benchmark.h>

#include <memory>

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

// range(0) candidates under the object; range(1) the depth step between them in hundredths
// (1: one run of close depths sorted by distance, 10: the query's order kept).
void BM_DropProtocol(benchmark::State& state) {
  DropWorld w;
  int count = static_cast<int>(state.range(0));
  float depthStep = static_cast<float>(state.range(1)) / 100;
  for (int i = 0; i < count; ++i)
    w.Add<DecliningTarget>("Shelf", {static_cast<float>(i % 7) * 0.1f, 0, 1 + i * depthStep}, {4, 4});
  w.world->Step();
  for (auto _ : state) {
    w.object->transform().SetPosition({0, 0, -45});
    w.object->OnReleased();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DropProtocol)->Args({10, 1})->Args({100, 1})->Args({100, 10})->Unit(benchmark::kMicrosecond);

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
