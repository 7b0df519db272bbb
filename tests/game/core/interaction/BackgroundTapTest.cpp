/*
 * Checks that a tap on the empty background closes the open palette of the current mode and leaves
 * the other mode's palette alone. Each case loads a scene configuration, forces both palettes
 * open, taps twice and compares both states after each tap. Without a mode neither palette closes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "support/HubWorld.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/SceneCreatorPalette.h"

namespace {

using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::SceneCreatorPalette;
using Core::Systems::Palette::State;
using hub_test::kCentre;

// A hub whose two modes each hold an open palette; a tap lands on the empty background.
struct BackgroundTapCase {
  // Also used as the suffix of the generated test name, so it must be unique and contain only
  // characters that gtest allows there.
  const char* name;
  nlohmann::json configuration;
  State characters;  // the character palette after the tap
  State decoration;  // the decoration palette after the tap
};
void PrintTo(const BackgroundTapCase& c, std::ostream* os) { *os << c.name; }

class BackgroundTapTest : public hub_test::HubTest, public testing::WithParamInterface<BackgroundTapCase> {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    characters = world().CreateObject("CharacterPalette")->AddComponent<CharacterPalette>();
    decoration = world().CreateObject("DecorationPalette")->AddComponent<SceneCreatorPalette>();
  }
  CharacterPalette* characters = nullptr;
  SceneCreatorPalette* decoration = nullptr;
};

TEST_P(BackgroundTapTest, ClosesTheOpenPaletteOfTheMode) {
  const BackgroundTapCase& c = GetParam();
  // A null configuration skips the load, leaving the hub without a mode.
  if (!c.configuration.is_null()) Load(c.configuration);
  hub->gameplay.SetPalette(characters);
  hub->creator.SetPalette(decoration);
  // Set after the load, so both palettes are open at the tap whatever the load did.
  characters->IsShowing = State::Visible;
  decoration->IsShowing = State::Visible;
  Tap(kCentre);
  Step();
  EXPECT_EQ(characters->IsShowing, c.characters);
  EXPECT_EQ(decoration->IsShowing, c.decoration);
  // A closed palette stays closed.
  Tap(kCentre);
  Step();
  EXPECT_EQ(characters->IsShowing, c.characters);
  EXPECT_EQ(decoration->IsShowing, c.decoration);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BackgroundTapTest,
    testing::Values(BackgroundTapCase{"Play", {{"playMode", true}}, State::Hidden, State::Visible},
                    BackgroundTapCase{"Decorate", {{"createMode", true}}, State::Visible, State::Hidden},
                    BackgroundTapCase{"NoMode", nullptr, State::Visible, State::Visible}),
    [](const testing::TestParamInfo<BackgroundTapCase>& info) { return info.param.name; });

}  // namespace
