/*
 * Plays the dress-up corner on the shipped pack and checks which of four character variants is
 * active after scripted taps. The choice is held in two static flags of ChangeCharacter, shared by
 * the whole process, so the fixture resets them around each test. Play drives the scene to a
 * state, then Shown reads the result off the world by object name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/palette/creators/dressup/ChangeCharacter.h"

namespace {

using DressUp::ChangeCharacter;

constexpr const char* kToDressUp =
    "expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
    "tap object Tile_Bedroom\nexpect scene Home_Floor1\nclick GameManager/Canvas/FloorButtons/Up\n"
    "expect scene Home_Floor2\ntap object Tile_DressUp\nexpect scene Home_DressUp\n";

// The attic's dress-up corner on the shipped pack: the shipped road, then the choice of a character
// kept when the corner is left and opened again.
class DressUpRoadTest : public shipped_pack::RoadTest {
 protected:
  DressUpRoadTest() : RoadTest("tovik-dressup") {}
  void SetUp() override {
    // Cleared before the base set-up, so whatever it starts already sees both flags at false;
    // statics would otherwise carry over from an earlier test in the same process.
    ChangeCharacter::characterAge = false;
    ChangeCharacter::characterGender = false;
    RoadTest::SetUp();
  }
  void TearDown() override {
    RoadTest::TearDown();
    // Cleared after the base tear-down, so a flag written while it runs does not reach the next
    // test either.
    ChangeCharacter::characterAge = false;
    ChangeCharacter::characterGender = false;
  }
  // The variants shown (active) now.
  std::vector<std::string> Shown() const {
    // The result follows the order of the name list, and two variants active at once give two
    // entries, which fails the comparison with a one-name vector.
    std::vector<std::string> on;
    for (const char* name : {"Boy", "Girl", "SmallBoy", "SmallGirl"})
      if (world->FindByName(name)) on.push_back(name);
    return on;
  }
};

TEST_F(DressUpRoadTest, TheShippedRoadShowsOneCharacterAtATimeAndSurvivesTheBackButton) {
  Play(shipped_pack::Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "home-dressup.play"));
  Play("tap object Tile_DressUp\nexpect scene Home_DressUp\ntap object changeCharacter\nwait 2\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{"SmallBoy"});
}

TEST_F(DressUpRoadTest, TheChosenCharacterIsShownAgainOnTheNextVisit) {
  // Both switches are tapped so that the next visit has two choices to bring back.
  Play(std::string(kToDressUp) + "tap object changeGenger\nwait 2\ntap object changeCharacter\nwait 2\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{"SmallGirl"});
  Play("back\nexpect scene Home_Floor2\ntap object Tile_DressUp\nexpect scene Home_DressUp\n");
  EXPECT_EQ(Shown(), std::vector<std::string>{"SmallGirl"});
}

}  // namespace
