#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace {

using shipped_pack::Text;

// The day-care yard played through the real device on the shipped pack, on a data folder of its
// own that a restart keeps.
class YardRoadTest : public shipped_pack::RoadTest {
 protected:
  YardRoadTest() : RoadTest("tovik-yard") {}
  nlohmann::json SavedYard() {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "DayCare_Yard.json"));
  }
};

TEST_F(YardRoadTest, TheSandPitAndTheHoldersKeepWhatTheyHoldThroughLeavingAndARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "daycare-yard.play")));
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene DayCare Selection Scene\n"));

  // The teddy is saved once, inside the sand pit's record; the ball once, in the beach chair's.
  const nlohmann::json saved = SavedYard();
  EXPECT_EQ(shipped_pack::CountGuid(saved, "demo-teddy"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(saved, "demo-ball"), 1);
  const nlohmann::json* pit = shipped_pack::RoomItem(saved, "SandPit");
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(shipped_pack::CountGuid(*pit, "demo-teddy"), 1);
  const nlohmann::json* chair = shipped_pack::RoomItem(saved, "BeachChair");
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(shipped_pack::CountGuid(*chair, "demo-ball"), 1);

  Restart();
  ASSERT_NO_FATAL_FAILURE(Play("expect scene HomeScreen01\nopen scene DayCare_Yard\nexpect scene DayCare_Yard\n"
                               "expect object Teddy on SandPit\nexpect object Ball on BeachChair\n"
                               "back\nexpect scene DayCare Selection Scene\n"));
  EXPECT_EQ(SavedYard().dump(), saved.dump()) << "a visit that changes nothing saves the same yard";
}

}  // namespace
