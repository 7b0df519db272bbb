/*
 * Checks loading screens from real content files instead of making them by hand. SetUp writes a
 * small content pack to a temporary folder, starts a world on it, loads the bundle and then starts
 * the registry with a canvas. LoadScreen follows the registry entry to a template and puts the
 * copy under that canvas, so the tests count the canvas's children to see which copies are still
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/storage/AssetLoader.h"
#include "game/progression/GameUpdateScreen.h"
#include "game/progression/ScreenManager.h"

namespace {

namespace fs = std::filesystem;

// A screen class no registry entry carries.
class OtherScreen : public UIScreen {
 public:
  void Init() override {}
  void UIUpdate() override {}
  void OnEnter(UIScreen*) override {}
};

// A content pack of its own: one catalogued screen template carrying a GameUpdateScreen.
class ScreenTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's address in the folder name keeps it apart from other fixtures alive in the
    // same process.
    pack = fs::temp_directory_path() / fmt::format("tovik-screens-{}", reinterpret_cast<uintptr_t>(this));
    fs::create_directories(pack / "bundles");
    std::ofstream(pack / "build.json") << R"({"scenes": []})";
    // The lookup goes from the registry name GameUpdate to the guid update-screen, from there to
    // the path Templates/UpdateScreen, and so to the object with a GameUpdateScreen. The guid and
    // the path must match wherever they appear.
    std::ofstream(pack / "bundles" / "screens.json") << R"({"assets": [
      {"path": "screens", "kind": "data", "class": "WorldAssetManager", "fields": {
        "templateHandler": {"type": "templates", "assetContainers": [
          {"name": "Update", "guid": "update-screen", "path": "Templates/UpdateScreen"}]}}},
      {"path": "Templates/UpdateScreen", "kind": "template", "object":
        {"name": "UpdateScreen", "components": [{"type": "GameUpdateScreen"}]}}]})";
    engine::WorldOptions options;
    options.contentRoot = pack;
    world = std::make_unique<engine::World>(options);
    auto* loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/screens"};
    loader->Init();
    // The loader gets these frames to bring in the bundle before the registry is set up and asked
    // for a template.
    world->StepFrames(2);
    canvas = world->CreateObject("Canvas")->AddComponent<engine::Canvas>();
    registry = world->CreateObject("Screens")->AddComponent<ScreenManager>();
    registry->screens.push_back({"GameUpdate", "update-screen"});
    registry->Init(canvas);
  }
  void TearDown() override {
    // The world goes before its folder, which it was given as content root.
    world.reset();
    fs::remove_all(pack);
  }
  int ScreensUnderCanvas() { return canvas->Owner().ChildCount(); }

  fs::path pack;
  std::unique_ptr<engine::World> world;
  engine::Canvas* canvas = nullptr;
  ScreenManager* registry = nullptr;
};

TEST_F(ScreenTemplateTest, AScreenOfAnotherClassIsDroppedAndOnlyClosesTheOpenOne) {
  auto* update = dynamic_cast<GameUpdateScreen*>(ScreenManager::LoadScreen("GameUpdate"));
  ASSERT_NE(update, nullptr);
  ScreenManager::SetScreen(update);
  // A caller that expects another class gets none: the open screen closes and the new copy goes too.
  ScreenManager::SetScreen(dynamic_cast<OtherScreen*>(ScreenManager::LoadScreen("GameUpdate")));
  world->StepFrames(1);
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
  // Two copies were made, the opened one and the one whose cast gave null. A count of 0 shows that
  // both are gone.
  EXPECT_EQ(ScreensUnderCanvas(), 0);
}

TEST_F(ScreenTemplateTest, AtMostOneLoadedScreenWaitsToBeOpened) {
  ScreenManager::LoadScreen("GameUpdate");
  // This load displaces the first copy, which was never opened, so one child is left after two
  // loads. The pointer from the latest load is the one that can still be opened.
  UIScreen* second = ScreenManager::LoadScreen("GameUpdate");
  world->StepFrames(1);
  EXPECT_EQ(ScreensUnderCanvas(), 1);
  ScreenManager::SetScreen(second);
  world->StepFrames(1);
  EXPECT_EQ(ScreenManager::CurrentScreen(), second);
  EXPECT_EQ(ScreensUnderCanvas(), 1);
}

}  // namespace
