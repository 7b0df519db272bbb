/*
 * Drives the character palette through scripts and checks both the live kid and the files it
 * leaves in storage. SystemTabs.json tells which room a character stands in and in what pose;
 * CharacterPalette.json must have an entry for it. The first test plays the shipped road to its
 * end. The second leaves the kid dancing in the bedroom, restarts, and follows it back into that
 * room and then up to the other floor, where it must not appear.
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
#include "app/lib/EngineDevice.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterState.h"
#include "game/palette/CharacterPalette.h"

namespace {

namespace fs = std::filesystem;
using Core::Entities::Character_2::CharacterBehaviour;
using Core::Entities::Character_2::CharacterState;

// Starts from the home screen, so it fits only a freshly started game; the second test plays it
// before and after the restart.
constexpr const char* kToBedroom =
    "expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
    "tap object Tile_Bedroom\nexpect scene Home_Floor1\n";
// The kid, shown in the bedroom's palette, pulled into the room, made to dance; then the room left.
constexpr const char* kKidDancesInTheBedroom =
    "click Bedroom/Camera/CharacterPalette/PaletteToggle\nclick Bedroom/Camera/CharacterPalette/Categories/All\n"
    "expect object Kid on CharacterPalette\nwait 20\ndrag 0 object Kid to world 2 -2.5 over 30\n"
    "expect log \"Kid handled By MainGround\"\ntap object Kid\nexpect log \"Animation picker opened\"\n"
    "click Selector/Dancing\nexpect log \"anim = Dancing\"\nback\nback\nexpect scene Level Selection Scene\n";

// The palette road on the shipped pack, on a data folder kept across a quit.
class PaletteRoadTest : public shipped_pack::RoadTest {
 protected:
  PaletteRoadTest() : RoadTest("tovik-palette") {}
  void StartGame() { Restart(); }
  std::optional<runner::ScriptError> Play(const std::string& text) {
    return shipped_pack::Play(*world, text);
  }
  static std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A missing or malformed file gives a discarded value instead of an exception, so the caller can
  // assert is_object and print the raw text.
  nlohmann::json Tabs() { return nlohmann::json::parse(Text(data / "Storage" / "SystemTabs.json"), nullptr, false); }
  // Null when no kid is found and also when there are several, so a duplicated kid fails the
  // callers' null check.
  CharacterBehaviour* Kid() {
    auto found = runner::FindNamed(*world, "Kid");
    return found.size() == 1 ? found[0]->GetComponent<CharacterBehaviour>() : nullptr;
  }
};

TEST_F(PaletteRoadTest, TheShippedRoadPlaysToItsEnd) {
  auto error = Play(Text(fs::path(TOVIK_CONTENT) / "plays" / "palette-room.play"));
  ASSERT_FALSE(error) << error->message;
  CharacterBehaviour* kid = Kid();
  ASSERT_NE(kid, nullptr);
  EXPECT_TRUE(kid->inPalette);
  auto* palette = Core::Systems::Palette::CharacterPalette::Current();
  ASSERT_NE(palette, nullptr);
  // The size is asserted first, because the next line reads element 0.
  ASSERT_EQ(palette->GetCharacterLoadedInPalette().size(), 1u);
  EXPECT_EQ(palette->GetCharacterLoadedInPalette()[0], kid);
  EXPECT_EQ(world->Prefs().GetInt("CharacterAnimationWindowOpened"), 1);
  // The files of the last unload: the kid stood in the bedroom, dancing, and in no other room.
  nlohmann::json tabs = Tabs();
  ASSERT_TRUE(tabs.is_object()) << Text(data / "Storage" / "SystemTabs.json");
  EXPECT_EQ(tabs["Home_Floor1"]["characters"]["demo-kid"]["CharacterState"]["animation"], "Dancing");
  // A room or character list absent from the file also passes: indexing this non-const value
  // yields null, and contains on null is false.
  EXPECT_FALSE(tabs["Home_Floor2"]["characters"].contains("demo-kid"));
  nlohmann::json looks = nlohmann::json::parse(Text(data / "Storage" / "CharacterPalette.json"), nullptr, false);
  EXPECT_TRUE(looks.contains("demo-kid"));
}

TEST_F(PaletteRoadTest, AfterAQuitTheKidStandsWhereItWasInItsPoseAndNowhereElse) {
  // The script ends in the level selection, so the bedroom has already been left when the game
  // restarts.
  ASSERT_FALSE(Play(std::string(kToBedroom) + kKidDancesInTheBedroom));
  StartGame();
  ASSERT_FALSE(Play(std::string(kToBedroom) + "expect object Kid\nwait 10"));
  CharacterBehaviour* kid = Kid();
  ASSERT_NE(kid, nullptr);
  EXPECT_FALSE(kid->inPalette);
  // The script let the kid go at x 2, and the tolerance accepts 1.4 to 2.6.
  EXPECT_NEAR(kid->transform().Position().x, 2, 0.6f);
  EXPECT_NEAR(kid->Bottom(), -3.0f, 0.6f) << "it stands on the floor where it was let go";
  ASSERT_NE(kid->CurrentState(), nullptr);
  EXPECT_TRUE(kid->CurrentState()->IsDoingSpecialAnimation);
  EXPECT_TRUE(world->GetLog().Contains("anim = Dancing"));

  // The attic no longer holds it: it stands in one room only.
  ASSERT_FALSE(Play("click GameManager/Canvas/FloorButtons/Up\nexpect scene Home_Floor2\nwait 30"));
  // Checked in the live scene and again in the file below, since either could hold a second kid
  // without the other.
  EXPECT_TRUE(runner::FindNamed(*world, "Kid").empty());
  nlohmann::json tabs = Tabs();
  EXPECT_TRUE(tabs["Home_Floor1"]["characters"].contains("demo-kid"));
  EXPECT_FALSE(tabs["Home_Floor2"]["characters"].contains("demo-kid"));
}

}  // namespace
