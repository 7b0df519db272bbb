/*
 * Runs a play script against a booted world, then checks the outcome from two sides: the room's
 * JSON on disk and the live objects in memory. The fixture boots the world before the test body
 * and deletes its data folder afterwards, so both checks have to happen inside the body.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/objects/common/IOBallPit.h"
#include "game/objects/common/IODustbin.h"
#include "game/objects/common/IOFishTank.h"

namespace {

using shipped_pack::Text;

// The play room played through the real device on the shipped pack: the shipped road, then what
// the saved room holds after two visits, each held thing once.
class PlayroomRoadTest : public shipped_pack::RoadTest {
 protected:
  PlayroomRoadTest() : RoadTest("tovik-playroom") {}
  template <class T>
  T* Find(const char* name) { return shipped_pack::Find<T>(*world, name); }
};

TEST_F(PlayroomRoadTest, TheShippedRoadPlaysAndEveryHeldThingIsSavedOnce) {
  // Called here rather than through the fixture's helper, because a fatal assertion ends only the
  // function it stands in.
  auto error = shipped_pack::Play(*world, Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "playroom.play"));
  ASSERT_FALSE(error) << error->message;

  // An unreadable file gives empty text, which makes parse throw and fails the test.
  const nlohmann::json room =
      nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Home_Playroom.json"));
  // The pointer leads into room, which must outlive it.
  const nlohmann::json* tank = shipped_pack::RoomItem(room, "FishTank");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ((*tank)["children"].size(), 2u);
  // CountGuid searches every nesting level, so a fish saved both in the tank and loose in the room
  // would count 2.
  EXPECT_EQ(shipped_pack::CountGuid(room, "playroom-goldfish"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(room, "playroom-bluefish"), 1);
  const nlohmann::json* bin = shipped_pack::RoomItem(room, "Dustbin");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ((*bin)["child"]["guid"], "playroom-lid");
  EXPECT_EQ(shipped_pack::CountGuid(room, "playroom-lid"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(room, "playroom-peel"), 0) << "the peel went into the dustbin";
  const nlohmann::json* pit = shipped_pack::RoomItem(room, "BallPit");
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ((*pit)["children"].size(), 1u);
  EXPECT_EQ(shipped_pack::CountGuid(room, "playroom-pitball"), 1);
  const nlohmann::json* crate = shipped_pack::RoomItem(room, "Crate");
  ASSERT_NE(crate, nullptr);
  // The position is saved as a string, hence stof.
  const float crateX = std::stof((*crate)["pos_x"].get<std::string>());
  // Passes at -5.0 or less, or at -3.4 or more; a crate at -4.2 spans -4.6 to -3.8 and fails.
  EXPECT_TRUE(crateX + 0.4f <= -4.6f || crateX - 0.4f >= -3.8f) << "the crate rests beside the strip, at " << crateX;

  // The last visit rebuilt it.
  auto* rebuiltTank = Find<Core::Entities::IOFishTank>("FishTank");
  // Find also returns null, without a message, when the object lacks the component.
  ASSERT_NE(rebuiltTank, nullptr);
  EXPECT_EQ(rebuiltTank->child.size(), 2u);
  EXPECT_EQ(rebuiltTank->swimRoutines.size(), 2u);
  auto* rebuiltBin = Find<Core::Entities::IODustbin>("Dustbin");
  ASSERT_NE(rebuiltBin, nullptr);
  EXPECT_TRUE(rebuiltBin->isClosed);
  auto* rebuiltPit = Find<Core::Entities::IOBallPit>("BallPit");
  ASSERT_NE(rebuiltPit, nullptr);
  EXPECT_EQ(rebuiltPit->child.size(), 1u);
}

}  // namespace
