/*
 * Runs one parameterised test for two town rooms, checking that what a play script leaves in a
 * room survives in the save file and in a second start of the game. The fixture owns a temporary
 * data folder that both worlds of a test share, and the folder is the only thing that carries
 * state from one to the other. The first world must therefore leave the room and be destroyed
 * before the save is read and the second world starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/bases/town/IOSalinePack.h"
#include "game/objects/town/IOCheckUPLight.h"
#include "game/objects/town/IODentalTool.h"
#include "game/objects/town/IODvd.h"
#include "game/objects/town/IODvdPlayer.h"
#include "game/objects/town/IOSalineStand.h"

namespace {

namespace fs = std::filesystem;
using shipped_pack::Text;

// A town room played on the shipped pack through its own script (which leaves the room and opens it
// again), its save file checked, then the game restarted on the same data folder and the room
// opened once more.
struct Room {
  // The stem of a script in the plays folder: living-room runs plays/living-room.play. It also
  // goes into the data folder's name, which keeps the rooms' saves apart.
  const char* play;
  // Names the save file, selects the room's own checks and becomes the test's name suffix, so it
  // must match the scene name exactly.
  const char* scene;
  const char* from;    // the scene selection it is reached from
  const char* checks;  // what the room holds after the restart, as script lines
};

class TownRoomRoadTest : public ::testing::TestWithParam<Room> {
 protected:
  fs::path data = fs::temp_directory_path() / fmt::format("tovik-town-{}-{}", GetParam().play,
                                                          ::testing::UnitTest::GetInstance()->random_seed());
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override { fs::remove_all(data); }
  // With exceptions turned off, malformed text gives a discarded value, which the test's is_object
  // check then catches.
  nlohmann::json Saved() const {
    return nlohmann::json::parse(Text(data / "Storage" / (std::string(GetParam().scene) + ".json")), nullptr, false);
  }
};

TEST_P(TownRoomRoadTest, ThePlayRunsAndTheRoomComesBackAfterARestart) {
  const Room& room = GetParam();
  {
    std::unique_ptr<engine::World> world = shipped_pack::Start(data);
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
    auto error = shipped_pack::Play(*world, Text(fs::path(TOVIK_CONTENT) / "plays" / (std::string(room.play) + ".play")));
    ASSERT_FALSE(error) << error->message;
    // These objects are looked up in the live room, so this has to come before the script below
    // goes back to the scene selection.
    if (std::string(room.scene) == "Clinic_Surgery") {
      // The wired tool and the light came back under their holders, where they started.
      auto* tool = shipped_pack::Find<Core::Entities::IODentalTool>(*world, "DentalTool");
      auto* light = shipped_pack::Find<Core::Entities::IOCheckUPLight>(*world, "Light");
      ASSERT_TRUE(tool && light);
      EXPECT_EQ(tool->Owner().Parent()->Name(), "DentalStation");
      EXPECT_NEAR(tool->LocalPosition().x, tool->initPos.x, 0.05);
      EXPECT_EQ(light->Owner().Parent()->Name(), "CheckUpLight");
    }
    auto left = shipped_pack::Play(*world, fmt::format("back\nexpect scene {}\n", room.from));
    ASSERT_FALSE(left) << left->message;
  }
  const nlohmann::json saved = Saved();
  ASSERT_TRUE(saved.is_object());
  // Every scene but this one takes the else branch, so a further Room without a DripStand needs a
  // branch of its own.
  if (std::string(room.scene) == "Home_LivingRoom") {
    const nlohmann::json* player = shipped_pack::RoomItem(saved, "DvdPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["state"], "1");
    EXPECT_EQ((*player)["child"]["guid"], "living-disc-film");
    EXPECT_EQ(shipped_pack::CountGuid(saved, "living-disc-film"), 1) << "the disc is saved inside the player only";
  } else {
    const nlohmann::json* stand = shipped_pack::RoomItem(saved, "DripStand");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ((*stand)["children"].size(), 1u);
    EXPECT_EQ(shipped_pack::CountGuid(saved, "demo-saline-bag"), 1);
  }

  std::unique_ptr<engine::World> world = shipped_pack::Start(data);
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  auto error = shipped_pack::Play(*world, fmt::format("expect scene HomeScreen01\nopen scene {}\nexpect scene {}\n{}",
                                                      room.scene, room.scene, room.checks));
  EXPECT_FALSE(error) << error->message;
}

// GoogleTest allows no hyphen in a test name, so the suffix comes from scene, not from play.
INSTANTIATE_TEST_SUITE_P(
    Rooms, TownRoomRoadTest,
    ::testing::Values(Room{"living-room", "Home_LivingRoom", "Level Selection Scene", "expect object FilmDisc on DvdPlayer\nexpect object TrayOpen\n"},
                      Room{"clinic-surgery", "Clinic_Surgery", "Clinic Selection Scene", "expect object SalineBag on DripStand\nexpect object DripBand on DripStand\n"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
