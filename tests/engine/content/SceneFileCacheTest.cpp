#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// A content pack of its own with one scene, "Room", whose file the tests rewrite between loads.
class SceneFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps tests run side by side in separate processes out of each other's folders.
    pack = fs::temp_directory_path() /
           fmt::format("tovik-scene-cache-{}-{}", getpid(), reinterpret_cast<uintptr_t>(this));
    fs::create_directories(pack / "scenes");
    std::ofstream(pack / "build.json") << R"({"scenes": ["Room"]})";
    WriteRoom("First");
    engine::WorldOptions options;
    options.contentRoot = pack;
    world = std::make_unique<engine::World>(options);
  }
  void TearDown() override {
    world.reset();
    fs::remove_all(pack);
  }
  void WriteRoom(const std::string& rootName) { WriteRoomText(R"({"objects": [{"name": ")" + rootName + R"("}]})"); }
  void WriteRoomText(const std::string& text) { std::ofstream(pack / "scenes" / "Room.json", std::ios::trunc) << text; }
  // Loads the room in place of every scene; the name of its first root, or "" when it did not load.
  std::string LoadRoom() {
    auto op = world->LoadSceneAsync("Room", engine::LoadMode::Single);
    for (int i = 0; i < 10 && !op->IsDone(); ++i) world->Step();
    engine::Scene* scene = world->FindScene("Room");
    if (op->Failed() || !scene || scene->Roots().empty()) return "";
    return scene->Roots().front()->Name();
  }

  fs::path pack;
  std::unique_ptr<engine::World> world;
};

TEST_F(SceneFileCacheTest, EveryLoadSeesTheFileAsItIsNow) {
  // Each rewrite keeps the file's size, and follows the last read at once.
  struct Step {
    const char* rootName;
    bool rewrite;
  };
  const Step steps[] = {{"First", false}, {"First", false}, {"Secnd", true}, {"Third", true}, {"Third", false},
                        {"First", true}};
  for (const Step& step : steps) {
    if (step.rewrite) WriteRoom(step.rootName);
    EXPECT_EQ(LoadRoom(), step.rootName) << "after writing '" << step.rootName << "'";
  }
}

TEST_F(SceneFileCacheTest, AnUnchangedFileIsParsedOnceAndAChangedOneAgain) {
  engine::Content& content = world->GetContent();
  auto first = content.ReadScene("Room");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(content.ReadScene("Room"), first);
  WriteRoom("Other");
  auto changed = content.ReadScene("Room");
  ASSERT_NE(changed, nullptr);
  EXPECT_NE(changed, first);
  EXPECT_EQ((*changed)["objects"][0]["name"], "Other");
  EXPECT_EQ((*first)["objects"][0]["name"], "First");  // what a load already holds stays as it was read
}

TEST_F(SceneFileCacheTest, ABrokenFileIsReportedEachTimeAndItsRepairIsSeen) {
  EXPECT_EQ(LoadRoom(), "First");
  WriteRoomText(R"({"objects": [{"name": )");
  EXPECT_EQ(LoadRoom(), "");
  EXPECT_TRUE(world->GetLog().Contains("Content file 'scenes/Room.json' is not valid JSON; skipped"));
  world->GetLog().Clear();
  EXPECT_EQ(world->GetContent().ReadScene("Room"), nullptr);
  EXPECT_TRUE(world->GetLog().Contains("Content file 'scenes/Room.json' is not valid JSON; skipped"));
  WriteRoomText(R"(["a list"])");
  EXPECT_EQ(world->GetContent().ReadScene("Room"), nullptr);
  EXPECT_TRUE(world->GetLog().Contains("Scene file of 'Room' must be a JSON object; skipped"));
  fs::remove(pack / "scenes" / "Room.json");
  EXPECT_EQ(world->GetContent().ReadScene("Room"), nullptr);
  EXPECT_TRUE(world->GetLog().Contains("Content file 'scenes/Room.json' is missing"));
  WriteRoom("Fixed");
  EXPECT_EQ(LoadRoom(), "Fixed");
}

}  // namespace
