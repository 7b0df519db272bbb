#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/storage/AssetLoader.h"
#include "support/TestWorld.h"

namespace loader_test {

// A world with a scene loader (and its asset resolver) whose loading screen comes from the loader
// test bundle.
class SceneBuilderTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    bundle = world().GetContent().LoadBundle("bundles/loader");
    ASSERT_NE(bundle, nullptr);
  }

  // A fresh world for the next case of a table, set up as the test's own.
  void Restart() {
    world_.reset();
    SetUp();
  }

  SceneBuilder* MakeLoader(const char* screen = "Templates/LoadingScreen", const char* name = "SceneBuilder") {
    engine::SceneObject* object = world().CreateObject(name);
    object->AddComponent<AssetLoader>();
    auto* made = object->AddComponent<SceneBuilder>();
    if (screen) made->LoadingScreenTemplate = bundle->Load<engine::SceneObject>(screen);
    return made;
  }

  // An object kept across scene changes, as the shell's objects are.
  engine::SceneObject* Persistent(const char* name) {
    engine::SceneObject* object = world().CreateObject(name);
    world().DontDestroyOnLoad(object);
    return object;
  }

  static SceneConfig Config(nlohmann::ordered_json j) { return std::make_shared<nlohmann::ordered_json>(std::move(j)); }

  // Steps until the condition holds; false when it did not within the frames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Requests a load and steps until its routine has run to its end.
  bool Load(SceneBuilder* b, const std::string& scene, SceneConfig config) {
    b->LoadScene(scene, config);
    return StepUntil([&] { return b->currentConfigData == config; });
  }

  engine::AssetBundle* bundle = nullptr;
};

}  // namespace loader_test
