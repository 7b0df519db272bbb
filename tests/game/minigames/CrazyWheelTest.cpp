#include "game/minigames/crazywheel/CrazyWheel.h"

#include <gtest/gtest.h>

#include <memory>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A crazy wheel made in code: the stick, the wheel's centre, a sector template and the two hints.
class CrazyWheelTest : public minigame_test::MiniGameTest {
 protected:
  CrazyWheel* MakeWheel(std::vector<engine::Color> colors = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}}) {
    CrazyWheel* game = MakeGame<CrazyWheel>("CrazyWheel");
    engine::SceneObject* root = &game->Owner();
    root->AddComponent<engine::BoxCollider2D>();
    game->stick = world().CreateObject("Stick", root)->AddComponent<engine::SpriteRenderer>();
    game->ringParent = world().CreateObject("Wheel", root);
    engine::SceneObject* sector = world().CreateObject("Sector", root);
    sector->SetActive(false);
    game->ringPrefab = sector->AddComponent<engine::SpriteRenderer>();
    game->matchHint = world().CreateObject("Match", root);
    game->missHint = world().CreateObject("Miss", root);
    game->colorLibrary = std::move(colors);
    return game;
  }
  // Turns the stick into the middle of a sector of its own colour, or of another colour; for the
  // latter the wheel is made of two colours first.
  static void Aim(CrazyWheel* game, bool own) {
    if (!own) {
      game->usedColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
      game->deltaAngle = 180;
      game->currentStickColor = {1, 0, 0, 1};
      game->stickAngle = 270;
      return;
    }
    for (size_t i = 0; i < game->usedColors.size(); ++i) {
      const engine::Color c = game->usedColors[i];
      if (c.r == game->currentStickColor.r && c.g == game->currentStickColor.g && c.b == game->currentStickColor.b) {
        game->stickAngle = (static_cast<float>(i) + 0.5f) * game->deltaAngle;
        return;
      }
    }
    FAIL() << "no sector of the stick's colour";
  }
};

TEST(CrazyWheelSectorTest, TheAngleIsBroughtIntoATurnFirst) {
  struct Case {
    float angle, delta;
    int sector;
  } cases[] = {{0, 90, 0},   {89.9f, 90, 0}, {90, 90, 1},     {359.9f, 90, 3}, {360, 90, 0},  {765, 90, 0},
               {-1, 90, 3},  {-90, 90, 3},   {-90.5f, 90, 2}, {-360, 90, 0},   {-725, 90, 3}, {-0.01f, 24, 14},
               {180, 180, 1}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CrazyWheel::SectorAt(c.angle, c.delta), c.sector) << c.angle << " / " << c.delta;
}

// A right tap scores, reverses the stick and rebuilds the wheel with a sector more; from 2 sectors
// the wheel has 15 after the 13th right tap and stays at 15.
TEST_F(CrazyWheelTest, RightTapsAddASectorEachUpToFifteen) {
  CrazyWheel* game = MakeWheel();
  Begin(game);
  ASSERT_GE(game->numberOfParts, CrazyWheel::MinStartParts);
  ASSERT_LE(game->numberOfParts, CrazyWheel::MaxStartParts);
  game->CreateRingAfterPoint(game->numberOfParts = 2);
  Step();
  for (int tap = 1; tap <= 16; ++tap) {
    Aim(game, true);
    const float sign = game->sign;
    game->OnTap();
    Step();
    ASSERT_FALSE(game->IsGameOver()) << tap;
    EXPECT_EQ(game->sign, -sign);
    EXPECT_EQ(game->numberOfParts, std::min(2 + tap, 15));
    EXPECT_EQ(game->rings.size(), static_cast<size_t>(game->numberOfParts));
    EXPECT_EQ(game->usedColors.size(), static_cast<size_t>(game->numberOfParts));
    EXPECT_FLOAT_EQ(game->deltaAngle, 360.f / static_cast<float>(game->numberOfParts));
  }
  EXPECT_EQ(game->CurrentScore(), 16);
  // The old sectors are gone: only the last wheel's stand under the wheel's centre.
  EXPECT_EQ(game->ringParent->ChildCount(), 15);
}

// With one colour every sector is the stick's: two sectors of the same colour both count.
TEST_F(CrazyWheelTest, SectorsOfTheStickColourAllCount) {
  CrazyWheel* game = MakeWheel({{1, 0, 0, 1}});
  Begin(game);
  for (int i = 0; i < 3; ++i) {
    game->stickAngle = (static_cast<float>(i) + 0.5f) * game->deltaAngle;
    game->OnTap();
  }
  EXPECT_EQ(game->CurrentScore(), 3);
}

// A wrong tap ends the game and the stick stops; a tap after game over still reverses it (nothing
// blocks taps) but scores nothing, since the stick stands where it ended.
TEST_F(CrazyWheelTest, AWrongTapEndsTheGameAndLaterTapsOnlyReverse) {
  CrazyWheel* game = MakeWheel();
  Begin(game);
  Aim(game, false);
  const float sign = game->sign;
  game->OnTap();
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->sign, -sign);
  Step();
  const float angle = game->stickAngle;
  Step(30);
  EXPECT_FLOAT_EQ(game->stickAngle, angle);
  game->OnTap();
  EXPECT_EQ(game->sign, sign);
  EXPECT_EQ(game->CurrentScore(), 0);
  EXPECT_TRUE(game->missHint->ActiveSelf());
  EXPECT_FALSE(game->matchHint->ActiveSelf());
}

TEST_F(CrazyWheelTest, TheStickSpeedsUpEveryFourPointsByTwentyToTwentyNine) {
  struct Case {
    int points;
    float low, high;
  } cases[] = {{3, 5, 5}, {4, 25, 34}, {7, 25, 34}, {8, 45, 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    CrazyWheel* game = MakeWheel();
    Begin(game);
    for (int i = 0; i < c.points; ++i) {
      Aim(game, true);
      game->OnTap();
      Step(60);
    }
    EXPECT_GE(game->speed, c.low - 1e-3f);
    EXPECT_LE(game->speed, c.high + 1e-3f);
    world().Destroy(&game->Owner());
    Step();
  }
}

// The stick turns by speed x sign degrees a second, also below 0; the hints follow its sector.
TEST_F(CrazyWheelTest, TheStickTurnsBothWaysAndTheHintsFollowIt) {
  CrazyWheel* game = MakeWheel();
  game->speed = 30;
  Begin(game);
  game->sign = -1;
  game->stickAngle = 0;
  world().StepSeconds(1);
  EXPECT_NEAR(game->stickAngle, -30, 1);
  Aim(game, true);
  Step();
  EXPECT_TRUE(game->matchHint->ActiveSelf());
  EXPECT_FALSE(game->missHint->ActiveSelf());
  game->speed = 0;
  Aim(game, false);
  Step();
  EXPECT_FALSE(game->matchHint->ActiveSelf());
  EXPECT_TRUE(game->missHint->ActiveSelf());
}

TEST_F(CrazyWheelTest, AWheelWithoutColoursIsWhiteAndSaysSo) {
  CrazyWheel* game = MakeWheel({});
  Begin(game);
  EXPECT_TRUE(LogHas("has no colours; every sector is white"));
  game->stickAngle = 1;
  game->OnTap();
  EXPECT_EQ(game->CurrentScore(), 1);
}

}  // namespace
