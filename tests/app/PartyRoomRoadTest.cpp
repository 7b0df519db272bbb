#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/objects/town/GiftBox.h"
#include "game/objects/town/IOAnimatedTap.h"

namespace {

using shipped_pack::Text;

constexpr const char* kToPartyRoom = R"(expect scene HomeScreen01
tap object Tile_Birthday
expect scene Birthday Selection Scene
tap object Tile_PartyRoom
expect scene Birthday_PartyRoom
)";

// The party room played through the real device on the shipped pack, on a data folder of its own
// that a restart keeps.
class PartyRoomRoadTest : public shipped_pack::RoadTest {
 protected:
  PartyRoomRoadTest() : RoadTest("tovik-party-room") {}
  nlohmann::json SavedRoom() {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Birthday_PartyRoom.json"));
  }
};

// Left, opened again and restarted: the opened box's toy is an object of the room, saved once; the
// unopened box keeps its hidden toy; the cupboard keeps its door state; two saves in a visit write
// the same room.
TEST_F(PartyRoomRoadTest, TheShippedRoadPlaysAndBoxesToysAndTheCupboardComeBackAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "party-room.play")));
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Birthday Selection Scene\n"));
  const nlohmann::json first = SavedRoom();
  EXPECT_EQ(shipped_pack::CountGuid(first, "demo-teddy"), 1) << first.dump();
  EXPECT_EQ(shipped_pack::CountGuid(first, "demo-ball"), 1) << "the second box opened in the second visit";
  EXPECT_EQ(shipped_pack::CountGuid(first, "party-giftbox"), 0) << "an opened box is gone";
  const nlohmann::json* cupboard = shipped_pack::RoomItem(first, "Cupboard");
  ASSERT_NE(cupboard, nullptr);
  EXPECT_EQ((*cupboard)["state"], "1");

  // The game quits and starts again; the room comes back as it was left, and saves the same.
  Restart();
  ASSERT_NO_FATAL_FAILURE(Play(kToPartyRoom));
  auto* rebuilt = shipped_pack::Find<IOAnimatedTap>(*world, "Cupboard");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->CurrentState(), 1);
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Birthday Selection Scene\n"));
  EXPECT_EQ(SavedRoom().dump(), first.dump());
}

// An unopened box saved with the room brings its toy back hidden inside it.
TEST_F(PartyRoomRoadTest, AnUnopenedBoxKeepsItsHiddenToyThroughARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(kToPartyRoom));
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Birthday Selection Scene\n"));
  Restart();
  ASSERT_NO_FATAL_FAILURE(Play(kToPartyRoom));
  auto* box = shipped_pack::Find<GiftBox>(*world, "BigGiftBox");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->giftObj.Get(), nullptr);
  EXPECT_EQ(box->giftObj->Name(), "Ball");
  EXPECT_FALSE(box->giftObj->ActiveSelf());
  const nlohmann::json saved = SavedRoom();
  EXPECT_EQ(shipped_pack::CountGuid(saved, "demo-ball"), 1);
}

}  // namespace
