#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/DemoSession.h"
#include "app/lib/EngineDevice.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace {

// The runner's demo session on the shipped content: the whole road a player walks, from the start
// to a room and back home, driven by fingers and the back key.
class DemoSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  // A new run of the game, on the data folder of the last one when asked.
  void Start(std::filesystem::path data = {}) {
    world.reset();
    world = shipped_pack::Start(std::move(data));
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  }

  std::unique_ptr<engine::World> world;
  std::vector<std::string> account;
};

const nlohmann::json* FindRecord(const nlohmann::json& items, const std::string& name) {
  for (const auto& item : items)
    if (item.value("name", "") == name) return &item;
  return nullptr;
}

TEST_F(DemoSessionTest, TheRoomIsSavedRebuiltAndSavedAgainUnchanged) {
  runner::EngineDevice device(*world);
  runner::DemoSession demo(*world, device, [this](std::string_view line) { account.emplace_back(line); });
  ASSERT_TRUE(demo.Run()) << demo.Failure();

  const std::string& before = demo.RoomFileAfterFirstVisit();
  const std::string& after = demo.RoomFileAfterReturn();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(after, before) << "the room changed between leaving it and leaving it again after its rebuild";

  // What the child did is in the file: the ball stands on the table, the salad replaced its parts.
  nlohmann::json saved = nlohmann::json::parse(before);
  const nlohmann::json& items = saved["items"];
  EXPECT_EQ(FindRecord(items, "Ball"), nullptr) << "the ball should be saved on the table, not on the floor";
  EXPECT_NE(FindRecord(items, "Salad"), nullptr);
  EXPECT_EQ(FindRecord(items, "Cheese"), nullptr);
  EXPECT_EQ(FindRecord(items, "Tomato"), nullptr);
  const nlohmann::json* table = FindRecord(items, "Table");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE((*table)["children"].is_array());
  ASSERT_FALSE((*table)["children"].empty());
  EXPECT_NE(FindRecord((*table)["children"][0]["children"], "Ball"), nullptr);

  EXPECT_GE(account.size(), 10u);
}

// The second run finds the rooms as the first left them and plays on from there.
TEST_F(DemoSessionTest, ASecondSessionOnTheSameSaveFilesFindsTheRoomAsItWasLeft) {
  const std::filesystem::path data = world->Files().DataRoot();
  std::string firstSave;
  {
    runner::EngineDevice device(*world);
    runner::DemoSession demo(*world, device, nullptr);
    ASSERT_TRUE(demo.Run()) << demo.Failure();
    firstSave = demo.RoomFileAfterReturn();
  }
  // The first world's temporary data folder would go with it: keep a copy for the second run.
  const std::filesystem::path kept = data.parent_path() / (data.filename().string() + "-kept");
  std::filesystem::remove_all(kept);
  std::filesystem::copy(data, kept, std::filesystem::copy_options::recursive);
  Start(kept);
  runner::EngineDevice device(*world);
  runner::DemoSession demo(*world, device, [this](std::string_view line) { account.emplace_back(line); });
  ASSERT_TRUE(demo.Run()) << demo.Failure();
  EXPECT_EQ(demo.RoomFileAfterFirstVisit(), firstSave);
  EXPECT_EQ(demo.RoomFileAfterReturn(), firstSave);
  bool remembered = false;
  for (const auto& line : account) remembered = remembered || line.find("earlier session") != std::string::npos;
  EXPECT_TRUE(remembered) << testing::PrintToString(account);
  world.reset();
  std::filesystem::remove_all(kept);
}

}  // namespace
