/*
 * Plays scripts against a running world and then checks the outcome, both in the live objects and
 * in the JSON files under Storage. Each script's error is asserted before anything is looked up,
 * since the later checks rely on the scene the script ends in. The second test needs its order:
 * leave the room, read what was written, open the room again, then compare the new kid with the
 * record read earlier.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterState.h"

namespace {

using shipped_pack::Text;

using Core::Entities::Character_2::CharacterBehaviour;
using Core::Entities::Character_2::CharacterHand;

// The attic's kid, played through the real device on the shipped pack: the shipped road, then the
// room left and opened again with the kid asleep and a ball in its hand.
class CharacterRoadTest : public shipped_pack::RoadTest {
 protected:
  CharacterRoadTest() : RoadTest("tovik-character") {}

  // Hides the inherited Play so that a script's failure comes back as a value; an empty optional
  // means every command passed.
  std::optional<runner::ScriptError> Play(const std::string& text) {
    return shipped_pack::Play(*world, text);
  }
  // A missing kid is recorded as a non-fatal failure and gives null, so callers assert the result
  // before using it.
  CharacterBehaviour* Kid() {
    std::string error;
    engine::SceneObject* object = runner::FindOne(*world, "Kid", error);
    EXPECT_NE(object, nullptr) << error;
    return object ? object->GetComponent<CharacterBehaviour>() : nullptr;
  }
  // Parts of other kinds fail the cast and are skipped; null when no part is a left hand.
  static CharacterHand* LeftHand(CharacterBehaviour& kid) {
    for (auto& part : kid.parts)
      if (auto* hand = dynamic_cast<CharacterHand*>(part.Get()); hand && hand->IsLeftHand()) return hand;
    return nullptr;
  }
};

TEST_F(CharacterRoadTest, TheShippedRoadPlaysToItsEnd) {
  auto error = Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "character-attic.play"));
  ASSERT_FALSE(error) << error->message;
  CharacterBehaviour* kid = Kid();
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->CurrentState()->Name(), "Stand");
  EXPECT_EQ(kid->Parent(), nullptr);
  // The tolerance accepts a bottom edge from -3.6 to -2.4.
  EXPECT_NEAR(kid->Bottom(), -3.0f, 0.6f) << "it stands on the floor where it was let go";
  ASSERT_NE(LeftHand(*kid)->Child(), nullptr);
  EXPECT_EQ(LeftHand(*kid)->Child()->Owner().Name(), "Ball");
}

TEST_F(CharacterRoadTest, TheKidIsRebuiltWhereItLayWithWhatItHeld) {
  ASSERT_FALSE(Play(
      "expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
      "tap object Tile_Bedroom\nexpect scene Home_Floor1\nclick GameManager/Canvas/FloorButtons/Up\n"
      "expect scene Home_Floor2\nexpect object Kid\n"
      "drop object Ball on object RHand_Script\nexpect object Ball on RHand_Script\n"
      "drop object Kid on object Bed\nexpect object Kid on Bed\nwait 1s\n"
      "back\nexpect scene Level Selection Scene"));
  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  nlohmann::json tabs = nlohmann::json::parse(Text(storage / "SystemTabs.json"));
  // Refers into tabs, which must outlive it: the position saved before the room is opened again is
  // compared at the end.
  const nlohmann::json& state = tabs["Home_Floor2"]["characters"]["demo-kid"];
  EXPECT_EQ(state["CharacterState"], nlohmann::json({{"name", "Sleep"}, {"bed", "demo-bed"}, {"orientation", "sleep-left"}}));
  nlohmann::json palette = nlohmann::json::parse(Text(storage / "CharacterPalette.json"));
  EXPECT_EQ(palette["demo-kid"]["parts"]["RHand_Script"]["child"]["guid"], "demo-ball");
  nlohmann::json room = nlohmann::json::parse(Text(storage / "Home_Floor2.json"));
  // An item without a name reads as an empty string and passes both checks.
  for (const auto& item : room["items"]) {
    EXPECT_NE(item.value("name", ""), "Kid") << "characters are kept by the palette, not the room";
    EXPECT_NE(item.value("name", ""), "Ball") << "the held ball travels with the kid";
  }

  // The same world plays on from the level selection, so this script starts at the bedroom tile.
  ASSERT_FALSE(Play("tap object Tile_Bedroom\nexpect scene Home_Floor1\nclick GameManager/Canvas/FloorButtons/Up\n"
                    "expect scene Home_Floor2\nexpect object Kid on Bed\nexpect object Ball on RHand_Script"));
  CharacterBehaviour* kid = Kid();
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->CurrentState()->Name(), "Sleep");
  EXPECT_NE(kid->currentBed(), nullptr);
  // The position is stored as text, hence the conversion; a saved "1.20" would accept 1.15 to
  // 1.25.
  EXPECT_NEAR(kid->transform().Position().x, std::stof(state["pos_x"].get<std::string>()), 0.05f);
}

}  // namespace
