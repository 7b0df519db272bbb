/*
 * Checks a single palette character without a hub: how its position is written to and read from
 * saved JSON, which GUID it reports, how it answers while in the palette, and which analytics
 * event a selection sends. Saving and loading are tested apart, since loading also has to accept
 * several older-looking shapes that saving does not produce.
 */
#include "game/palette/PaletteObject.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "PaletteFixture.h"
#include "engine/services/Analytics.h"

namespace palette_test {
namespace {

using nlohmann::json;

class PaletteObjectTest : public PaletteTest {};

TEST_F(PaletteObjectTest, SceneStateIsTheWorldPositionAsEnUsText) {
  // A decimal comma locale must not leak into the saved text.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because the text setlocale returns may be overwritten by the next call. Where
  // the German locale is not installed, that next call changes nothing and the test runs in the
  // current one.
  std::string kept = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  auto* character = MakeCharacter("Kid", "g1");
  character->transform().SetPosition({1.5f, -2.25f, 0.1f});
  EXPECT_EQ(character->GetSceneStateData(nullptr), json::parse(R"({"pos_x": "1.5", "pos_y": "-2.25", "pos_z": "0.1"})"));
  std::setlocale(LC_NUMERIC, kept.c_str());
}

// Each bad axis is replaced by "0" on its own, and the finite y keeps its value of 2.
TEST_F(PaletteObjectTest, SceneStateNeverHoldsNaNOrInfinity) {
  auto* character = MakeCharacter("Kid", "g1");
  character->transform().SetPosition({std::nanf(""), 2, -std::numeric_limits<float>::infinity()});
  EXPECT_EQ(character->GetSceneStateData(nullptr), json::parse(R"({"pos_x": "0", "pos_y": "2", "pos_z": "0"})"));
  EXPECT_TRUE(LogHas("\"pos_x\" is NaN; 0 is written"));
}

// Six entries are pairs of whole part and decimal digits: "-2" with "2,5" gives -2.25, and 3 with
// "0.5" gives 3.05, since only the digits count. A "pos" that cannot be used gives zero and hides
// pos_x. Text such as "abc", or 1e39, which is too large for a float, zeroes only its own axis.
TEST_F(PaletteObjectTest, PlaceInsideSceneReadsEveryPositionForm) {
  struct Case {
    const char* state;
    engine::Vec3 expected;
  } cases[] = {
      {R"({"pos": [1.5, -2, 3]})", {1.5f, -2, 3}},
      {R"({"pos": ["1", "5", "-2", "2,5", "0", "1"]})", {1.5f, -2.25f, 0.1f}},
      {R"({"pos": [1, 5, 2, 25, 3, "0.5"]})", {1.5f, 2.25f, 3.05f}},
      {R"({"pos": [1, 2]})", {0, 0, 0}},
      {R"({"pos": "1,2,3", "pos_x": "4"})", {0, 0, 0}},
      {R"({"pos_x": "\"3.5\"", "pos_y": "-1", "pos_z": 2})", {3.5f, -1, 2}},
      {R"({"pos_x": "abc", "pos_y": "7"})", {0, 7, 0}},
      {R"({"pos_x": "1e39", "pos_y": "7", "pos_z": 1e39})", {0, 7, 0}},
      {R"({})", {0, 0, 0}},
      {R"([])", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto* character = MakeCharacter("Kid", "g1");
    // Starting from 9, 9, 9 shows that a missing value is written as 0 and not just left alone.
    character->transform().SetPosition({9, 9, 9});
    character->PlaceInsideScene(json::parse(c.state));
    engine::Vec3 p = character->transform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.state;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.state;
    EXPECT_NEAR(p.z, c.expected.z, 1e-5) << c.state;
  }
  EXPECT_TRUE(LogHas("\"abc\" is no number"));
}

// A customized GUID wins over the character's own once it is set. Setting inPalette turns the
// answer to a drop from true to false and also blocks unloading.
TEST_F(PaletteObjectTest, PreferredGuidScaleAndPaletteAnswers) {
  auto* character = MakeCharacter("Kid", "template");
  EXPECT_EQ(character->PreferredGuid(), "template");
  character->customizedGuid = "CharacterBehaviour/x";
  EXPECT_EQ(character->PreferredGuid(), "CharacterBehaviour/x");
  character->InPalleteScaleFactor = 0.5f;
  character->ScaleInPalette();
  EXPECT_FLOAT_EQ(character->transform().LocalScale().z, 0.5f);
  character->EnableTouchCollider(false);  // no hub: nothing changes
  EXPECT_FALSE(character->inPalette);
  EXPECT_TRUE(character->OnHandleInteractee(nullptr));
  character->inPalette = true;
  EXPECT_FALSE(character->OnHandleInteractee(nullptr));
  EXPECT_FALSE(character->OnObstructInteractee(nullptr));
  EXPECT_FALSE(character->IsReadyToUnload()) << "only the palette removes its characters";
  EXPECT_TRUE(world().GetLog().Contains("Refused to unload Kid"));
}

// The event's value joins the category's name and the object's name with an underscore.
TEST_F(PaletteObjectTest, SelectingSendsTheCharacterEvent) {
  auto* character = MakeCharacter("Kid", "g1");
  character->characterCategory = Core::Systems::Palette::CharacterType::TWOLEGGED;
  character->OnSelected();
  auto events = world().System<engine::AnalyticsService>().EventsNamed("Character");
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0]->params.size(), 1u);
  EXPECT_EQ(events[0]->params[0].name, "Character_Selected");
  EXPECT_EQ(std::get<std::string>(events[0]->params[0].value), "TWOLEGGED_Kid");
}

}  // namespace
}  // namespace palette_test
