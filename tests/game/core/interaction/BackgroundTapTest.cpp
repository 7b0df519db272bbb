#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HubFixture.h"
#include "engine/core/ServiceSlot.h"
#include "game/palette/CharacterPalette.h"

namespace {

using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::State;

constexpr engine::Vec2 kCentre{960, 540};

class BackgroundTapTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    palette = world().CreateObject("Palette")->AddComponent<CharacterPalette>();
    engine::ServiceSlot<CharacterPalette>::Set(palette);
  }
  CharacterPalette* palette = nullptr;
};

TEST_F(BackgroundTapTest, InPlayModeATapOnTheBackgroundClosesTheOpenPalette) {
  Load({{"playMode", true}});
  ASSERT_TRUE(hub->IsPlayMode());
  palette->IsShowing = State::Visible;
  Tap(kCentre);
  Step();
  EXPECT_EQ(palette->IsShowing, State::Hidden);
  // A closed palette stays closed.
  Tap(kCentre);
  Step();
  EXPECT_EQ(palette->IsShowing, State::Hidden);
}

TEST_F(BackgroundTapTest, WithoutAModeTheTapLeavesThePaletteAlone) {
  palette->IsShowing = State::Visible;
  Tap(kCentre);
  Step();
  EXPECT_EQ(palette->IsShowing, State::Visible);
}

}  // namespace
