#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/DataAssetWithPreBuild.h"
#include "support/HubProbe.h"
#include "support/TestWorld.h"

namespace hub_test {

// What a test hub is made of: a scene-wide box collider 60 x 20 and a camera under it at local
// (0, 0, -50) with orthographic size 5, each left out when not wanted.
struct HubParts {
  bool box = true;
  bool camera = true;
  std::string name = "Hub";
};

// A hub on a new root object of the world; the camera, when made, is handed back through camera.
inline Core::Systems::InteractiveSystem* MakeHubObject(engine::World& world, const HubParts& parts = {},
                                                      engine::Camera** camera = nullptr) {
  engine::SceneObject* root = world.CreateObject(parts.name);
  if (parts.box) root->AddComponent<engine::BoxCollider2D>()->SetSize({60, 20});
  if (parts.camera) {
    engine::SceneObject* cam = world.CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    auto* made = cam->AddComponent<engine::Camera>();
    made->SetOrthographicSize(5);
    if (camera) *camera = made;
  }
  return root->AddComponent<Core::Systems::InteractiveSystem>();
}

// The screen centre, world (0, 0) under the hub camera, which at orthographic size 5 on the test
// device's 1920 x 1080 shows 108 pixels a unit; and the screen point of a world point near it.
constexpr engine::Vec2 kCentre{960, 540};
inline engine::Vec2 ScreenOf(engine::Vec2 world) { return {kCentre.x + world.x * 108, kCentre.y + world.y * 108}; }

// The sides of a main ground; a ground made without them keeps the component's own.
struct GroundSize {
  float width, height, depth;
};

// A world with one hub, and helpers to put entities under it and to run its scene load and unload.
class HubTest : public testing_support::WorldTest {
 protected:
  Core::Systems::InteractiveSystem* MakeHub(bool withCamera = true) {
    hub = MakeHubObject(world(), {.camera = withCamera}, &camera);
    return hub;
  }

  // An entity of type T on a new object with a 1 x 1 main collider under the parent (the hub when
  // none), not yet bound to the hub: its fields can still be set before it registers.
  template <class T>
  T* AddEntity(std::string name, engine::Vec3 position, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = world().CreateObject(std::move(name), parent ? parent : &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>();
    return object->AddComponent<T>();
  }
  HubProbe* AddProbe(std::string name, engine::Vec3 position, engine::SceneObject* parent = nullptr) {
    return AddEntity<HubProbe>(std::move(name), position, parent);
  }

  // The hub's main ground under the hub, sized when a size is given, bound to the hub.
  Core::Entities::IEMainGround* AddMainGround(engine::Vec3 position, std::optional<GroundSize> size = std::nullopt,
                                              std::string name = "Ground") {
    auto* ground = AddEntity<Core::Entities::IEMainGround>(std::move(name), position);
    if (size) {
      ground->width = size->width;
      ground->height = size->height;
      ground->depth = size->depth;
    }
    hub->mainGround = ground;
    ground->SetISystem(hub);
    return ground;
  }

  // Runs the hub's scene load to its end.
  void Load(nlohmann::json configuration, int maxFrames = 600) {
    bool done = false;
    hub->StartRoutine(RunLoad(hub, std::move(configuration), &done));
    for (int i = 0; i < maxFrames && !done; ++i) Step();
    ASSERT_TRUE(done) << "the scene load did not end";
  }
  void Unload(int maxFrames = 600) {
    bool done = false;
    hub->StartRoutine(RunUnload(hub, &done));
    for (int i = 0; i < maxFrames && !done; ++i) Step();
    ASSERT_TRUE(done) << "the scene unload did not end";
  }

  Core::Systems::InteractiveSystem* hub = nullptr;
  engine::Camera* camera = nullptr;

 private:
  static engine::Routine RunLoad(Core::Systems::InteractiveSystem* h, nlohmann::json configuration, bool* done) {
    co_await h->OnSceneLoaded(std::move(configuration));
    *done = true;
  }
  static engine::Routine RunUnload(Core::Systems::InteractiveSystem* h, bool* done) {
    co_await h->OnSceneUnload();
    *done = true;
  }
};

// A hub world whose asset resolver knows the hub test bundle and its merge table.
class HubWithAssetsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::SceneObject* builder = world().CreateObject("SceneBuilder");
    loader = builder->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/hub"};
    loader->Init();
    Step();
    loader->mergerAsset = loader->LoadAssetFromPath<DataAssetWithPreBuild>("Data/HubMergeTable");
  }

  // A copy of a template of the bundle, under the hub and bound to it.
  template <class T>
  T* Spawn(const char* guid, engine::Vec3 position) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    engine::SceneObject* copy = world().Instantiate(templ->Owner(), &hub->Owner(), position, engine::Quat::Identity());
    T* made = copy->GetComponent<T>();
    made->SetISystem(hub);
    return made;
  }

  AssetLoader* loader = nullptr;
};

}  // namespace hub_test
