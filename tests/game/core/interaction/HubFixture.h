/*
 * Builds the small world that hub tests run in and drives the hub's scene loading from ordinary,
 * non-coroutine test code. MakeHub must come first, because the other helpers use the hub it
 * stores. Load and Unload start a wrapper routine and step the world until that routine sets a
 * flag.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "HubProbe.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "support/TestWorld.h"

namespace hub_test {

// A world with one hub: a scene-wide box collider and a camera under it.
class HubTest : public testing_support::WorldTest {
 protected:
  Core::Systems::InteractiveSystem* MakeHub(bool withCamera = true) {
    engine::SceneObject* root = world().CreateObject("Hub");
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetSize({60, 20});
    if (withCamera) {
      engine::SceneObject* cam = world().CreateObject("Camera", root);
      cam->transform().SetLocalPosition({0, 0, -50});
      camera = cam->AddComponent<engine::Camera>();
      camera->SetOrthographicSize(5);
    }
    // Added last, so the collider and the camera are already in place when the hub component is
    // attached.
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    return hub;
  }

  // An object with a 1 x 1 main collider under the parent (the hub when none).
  HubProbe* AddProbe(std::string name, engine::Vec3 position, engine::SceneObject* parent = nullptr) {
    // Without a parent argument this dereferences hub, so MakeHub must have run.
    engine::SceneObject* object = world().CreateObject(std::move(name), parent ? parent : &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>();
    return object->AddComponent<HubProbe>();
  }

  // Runs the hub's scene load to its end.
  void Load(nlohmann::json configuration, int maxFrames = 600) {
    bool done = false;
    hub->StartRoutine(RunLoad(hub, std::move(configuration), &done));
    for (int i = 0; i < maxFrames && !done; ++i) Step();
    // A fatal assertion leaves only this helper; the calling test goes on after the failure.
    ASSERT_TRUE(done) << "the scene load did not end";
  }
  void Unload(int maxFrames = 600) {
    bool done = false;
    hub->StartRoutine(RunUnload(hub, &done));
    for (int i = 0; i < maxFrames && !done; ++i) Step();
    ASSERT_TRUE(done) << "the scene unload did not end";
  }

  Core::Systems::InteractiveSystem* hub = nullptr;
  // Stays null when MakeHub is called with withCamera false.
  engine::Camera* camera = nullptr;

 private:
  // Takes the configuration by value, so it lives in the coroutine's own frame until the load has
  // been started.
  static engine::Routine RunLoad(Core::Systems::InteractiveSystem* h, nlohmann::json configuration, bool* done) {
    co_await h->OnSceneLoaded(std::move(configuration));
    *done = true;
  }
  static engine::Routine RunUnload(Core::Systems::InteractiveSystem* h, bool* done) {
    co_await h->OnSceneUnload();
    *done = true;
  }
};

}  // namespace hub_test
