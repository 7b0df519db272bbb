#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/platform/FileSystem.h"
#include "game/objects/common/IOHangingObject.h"
#include "game/objects/common/IOSlidingDoor.h"
#include "game/objects/common/IOSlidingWindow.h"

namespace {

using _Brindlewood::Scripts::IOHangingObject;
using _Brindlewood::Scripts::IOSlidingDoor;
using _Brindlewood::Scripts::IOSlidingWindow;
using shipped_pack::Text;

constexpr const char* kToHallway = R"(expect scene HomeScreen01
tap object Tile_Home
expect scene Level Selection Scene
tap object Tile_Attic
expect scene Home_Floor2
tap object Tile_Hallway
expect scene Home_Hallway
)";

// The hallway played through the real device on the shipped pack, on a data folder of its own
// that a restart keeps.
class HallwayRoadTest : public shipped_pack::RoadTest {
 protected:
  HallwayRoadTest() : RoadTest("tovik-hallway") {}
  nlohmann::json SavedHallway() {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Home_Hallway.json"));
  }
  template <class T>
  T* Find(const char* name) { return shipped_pack::Find<T>(*world, name); }
};

TEST_F(HallwayRoadTest, TheShippedRoadPlaysAndTheDoorComesBackInItsTrackAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "hallway.play")));

  // The first leave saved the door at the track's right end, naming its track; the lamp hangs.
  const nlohmann::json first = SavedHallway();
  const nlohmann::json* door = shipped_pack::RoomItem(first, "SlidingDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ((*door)["pos_x"], "1.2");
  EXPECT_EQ((*door)["limitCollider"], "DoorTrack");
  EXPECT_EQ((*door)["leftWindow"], "DoorPanes/LeftPane");
  EXPECT_EQ((*door)["rightWindow"], "DoorPanes/RightPane");
  EXPECT_EQ(shipped_pack::CountGuid(first, "hall-sliding-door"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(first, "hall-lamp"), 1);

  // The window pane is no saved object: it is where the last drag left it.
  auto* pane = Find<IOSlidingWindow>("WindowPane");
  ASSERT_NE(pane, nullptr);
  EXPECT_FLOAT_EQ(pane->transform().LocalPosition().x, -0.6f);

  // Left at the track's left end; the game quits and starts again.
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Home_Floor2\n"));
  world.reset();
  Boot();
  ASSERT_NO_FATAL_FAILURE(Play(kToHallway));

  auto* rebuilt = Find<IOSlidingDoor>("SlidingDoor");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NEAR(rebuilt->transform().Position().x, -3.2f, 1e-4f);
  ASSERT_NE(rebuilt->limitCollider.Get(), nullptr);
  EXPECT_EQ(rebuilt->limitCollider->Owner().Name(), "DoorTrack");
  EXPECT_NEAR(rebuilt->leftLimit, -3.2f, 1e-4f);
  EXPECT_NEAR(rebuilt->rightLimit, 1.2f, 1e-4f);
  // It still has both panes and pulls them: slid right, the left pane follows it.
  ASSERT_NE(rebuilt->leftWindow.Get(), nullptr);
  ASSERT_NE(rebuilt->rightWindow.Get(), nullptr);
  EXPECT_EQ(rebuilt->leftWindow->Owner().Name(), "LeftPane");
  EXPECT_EQ(rebuilt->rightWindow->Owner().Name(), "RightPane");
  ASSERT_NO_FATAL_FAILURE(Play("drag 0 object SlidingDoor to world 6 2 over 30\n"
                               "expect log \"SlidingDoor's left pane LeftPane is at x -0.30\"\n"));
  EXPECT_NEAR(rebuilt->leftWindow->transform().Position().x, -0.3f, 1e-4f);
  ASSERT_NO_FATAL_FAILURE(Play("drag 0 object SlidingDoor to world -8 -0.3 over 30\n"
                               "expect log \"SlidingDoor slid to x -3.20\"\n"));

  // The rebuilt lamp hangs straight from its hinge at its own place.
  auto* lamp = Find<IOHangingObject>("Lamp");
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(lamp->joint.Get(), nullptr);
  EXPECT_FLOAT_EQ(lamp->joint->ConnectedAnchor().x, 1.5f);
  EXPECT_FLOAT_EQ(lamp->joint->ConnectedAnchor().y, 4);
  EXPECT_LT(std::abs(lamp->Angle()), 0.5f);

  // Left again with the door back at the left end, the saved door is the same record.
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Home_Floor2\n"));
  const nlohmann::json second = SavedHallway();
  const nlohmann::json* again = shipped_pack::RoomItem(second, "SlidingDoor");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ((*again)["pos_x"], "-3.2");
  EXPECT_EQ((*again)["limitCollider"], "DoorTrack");
  EXPECT_EQ((*again)["leftWindow"], "DoorPanes/LeftPane");
}

}  // namespace
