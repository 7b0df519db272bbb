#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/objects/town/IOFoodBowl.h"

namespace {

using shipped_pack::Text;

constexpr const char* kToFarm = R"(expect scene HomeScreen01
tap object Tile_Garden
expect scene Garden Selection Scene
tap object Tile_Farm
expect scene Garden_Farm
)";

// The farm played through the real device on the shipped pack, on a data folder of its own that a
// restart keeps.
class GardenFarmRoadTest : public shipped_pack::RoadTest {
 protected:
  GardenFarmRoadTest() : RoadTest("tovik-garden-farm") {}
  nlohmann::json SavedFarm() {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Garden_Farm.json"));
  }
};

// Left and restarted: both hens are back eating at the bowl, the pumped balloon is saved under the
// ball's template, and two saves of a visit write the same room.
TEST_F(GardenFarmRoadTest, TheShippedRoadPlaysAndTheHensComeBackToTheBowlAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "garden-farm.play")));
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Garden Selection Scene\n"));
  const nlohmann::json first = SavedFarm();
  const nlohmann::json* bowl = shipped_pack::RoomItem(first, "FoodBowl");
  ASSERT_NE(bowl, nullptr);
  EXPECT_EQ((*bowl)["children"].size(), 2u) << first.dump();
  EXPECT_EQ(shipped_pack::CountGuid(first, "farm-hen"), 2);
  EXPECT_EQ(shipped_pack::CountGuid(first, "demo-ball"), 1) << "the balloon keeps the ball's template";

  Restart();
  ASSERT_NO_FATAL_FAILURE(Play(kToFarm));
  auto* rebuilt = shipped_pack::Find<IOFoodBowl>(*world, "FoodBowl");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->hens.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Garden Selection Scene\n"));
  const nlohmann::json second = SavedFarm();
  EXPECT_EQ(shipped_pack::CountGuid(second, "farm-hen"), 2);
  EXPECT_EQ((*shipped_pack::RoomItem(second, "FoodBowl")).dump(), bowl->dump());
}

}  // namespace
