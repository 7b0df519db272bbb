#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "game/palette/travel/IOLift.h"

namespace {

using shipped_pack::Text;

namespace fs = std::filesystem;
using nlohmann::json;

// The travel roads of the shipped pack, each on a data folder of its own.
class TravelRoadTest : public shipped_pack::RoadTest {
 protected:
  TravelRoadTest() : RoadTest("tovik-travel") {}
  json Tabs() { return json::parse(Text(data / "Storage" / "SystemTabs.json"), nullptr, false); }
};

TEST_F(TravelRoadTest, TheLiftCarriesTheKidTheFriendAndTheWheelchairUpAndEachStepsOutOnce) {
  PlayShipped("travel-lift.play");
  json tabs = Tabs();
  ASSERT_TRUE(tabs.is_object());
  // Both stand in the attic, where they stepped out, and nowhere else.
  for (const char* guid : {"demo-kid", "demo-friend"}) {
    // A missing key reads as null here, and null contains nothing, so an absent room counts as
    // "not there".
    EXPECT_TRUE(tabs["Home_Floor2"]["characters"].contains(guid)) << guid;
    EXPECT_FALSE(tabs["Home_Floor1"]["characters"].contains(guid)) << guid;
    EXPECT_FALSE(tabs["Portal"]["characters"].contains(guid)) << guid;
  }
  EXPECT_EQ(tabs["Home_Floor2"]["characters"]["demo-friend"]["CharacterState"]["name"], "Stand");
  // The wheelchair left in the lift still rides in it: it is in the bedroom's lift, not in a room file.
  EXPECT_EQ(tabs["Portal"]["Objects"], json::parse(R"({"ChairLGuid": "demo-wheelchair"})"));
  EXPECT_EQ(Text(data / "Storage" / "Home_Floor1.json").find("demo-wheelchair"), std::string::npos);
  EXPECT_EQ(runner::FindNamed(*world, "WheelChair").size(), 1u);
  EXPECT_EQ(runner::FindNamed(*world, "Kid").size(), 0u) << "the kid stayed in the attic";
}

TEST_F(TravelRoadTest, TheTeleporterSendsTheKidToTheBedroomWhereItStepsOut) {
  PlayShipped("travel-teleporter.play");
  json tabs = Tabs();
  ASSERT_TRUE(tabs.is_object());
  EXPECT_TRUE(tabs["Home_Floor1"]["characters"].contains("demo-kid"));
  EXPECT_FALSE(tabs["Home_Floor2"]["characters"].contains("demo-kid"));
  EXPECT_FALSE(tabs["Portal"]["characters"].contains("demo-kid"));
  EXPECT_TRUE(world->GetLog().Contains("Next scene type: GAME_SCENE"));
}

}  // namespace
