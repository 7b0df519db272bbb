#include "game/minigames/whackamole/WhackMoleMiniGame.h"

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/common/ClockText.h"
#include "game/minigames/whackamole/Mouse_Hole.h"

namespace {

// A whack-a-mole game made in code: a row of holes 4 units apart, each with a collider that takes
// taps and its "Slot" mole, a mole picture, the clock label and the pause button.
class WhackMoleTest : public minigame_test::MiniGameTest {
 protected:
  WhackMoleMiniGame* MakeWhack(int holeCount = 3, bool pictures = true, Parts parts = {}) {
    WhackMoleMiniGame* game = MakeGame<WhackMoleMiniGame>("WhackAMole", parts);
    engine::SceneObject* root = &game->Owner();
    for (int i = 0; i < holeCount; ++i) {
      engine::SceneObject* hole = world().CreateObject(fmt::format("Hole{}", i), root);
      hole->transform().SetPosition({static_cast<float>(i) * 4 - 4, 0, 0});
      hole->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
      hole->AddComponent<Mouse_Hole>();
      world().CreateObject(Mouse_Hole::SlotName, hole)->AddComponent<engine::SpriteRenderer>();
    }
    if (pictures) game->moleSprite = {&mole};
    game->timeText = world().CreateObject("Clock", root)->AddComponent<engine::Text>();
    game->pauseButton = world().CreateObject("Pause", root)->AddComponent<engine::Button>();
    game->GameTime = 30;
    return game;
  }
  Mouse_Hole* Hole(WhackMoleMiniGame* game, size_t i) { return game->holes.at(i).Get(); }
  // A finger tap on a hole, seen through the game's camera.
  void TapHole(WhackMoleMiniGame* game, size_t i) {
    const engine::Vec3 at = game->Camera()->WorldToScreenPoint(Hole(game, i)->transform().Position());
    Tap({at.x, at.y});
    Step();
  }
  int MolesUp(WhackMoleMiniGame* game) {
    int up = 0;
    for (const auto& hole : game->holes) up += hole->activated ? 1 : 0;
    return up;
  }
  void TearDown() override {
    world().SetTimeScale(1);
    MiniGameTest::TearDown();
  }

  engine::Sprite mole;
};

TEST(ClockTextTest, ShowsWholeSecondsWithALeadingZero) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{65, "1:05"}, {9.5, "0:09"}, {0, "0:00"}, {59.99, "0:59"}, {600, "10:00"}, {-0.01, "0:00"}};
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
}

// A tap scores only a mole that is up and not yet hit: a hole whose mole is down, a second tap on
// a hit mole, and two taps in one frame each give nothing more.
TEST_F(WhackMoleTest, OnlyAMoleThatIsUpAndNotYetHitScores) {
  WhackMoleMiniGame* game = MakeWhack();
  Begin(game);
  game->StopAllRoutines();  // no spawner: the test raises the moles
  Mouse_Hole* hole = Hole(game, 1);
  TapHole(game, 1);
  EXPECT_EQ(game->CurrentScore(), 0);
  ASSERT_TRUE(hole->Activate(&mole, 0.3f));
  EXPECT_FALSE(hole->Activate(&mole, 0.3f));  // one mole a hole
  Step(5);
  TapHole(game, 1);
  EXPECT_EQ(game->CurrentScore(), 1);
  hole->OnClick();
  hole->OnClick();
  TapHole(game, 1);
  EXPECT_EQ(game->CurrentScore(), 1);
  EXPECT_FALSE(hole->activated);
  EXPECT_TRUE(hole->whacked);
  // Hit while rising, it stays where it was, shown during the hit, and goes 1.5 s later.
  const float height = hole->moleTransform->transform().LocalPosition().y;
  Step(30);
  EXPECT_FLOAT_EQ(hole->moleTransform->transform().LocalPosition().y, height);
  EXPECT_TRUE(hole->MoleShown());
  world().StepSeconds(1.1);
  EXPECT_FALSE(hole->MoleShown());
}

// A mole that rises in a hole during the hit of the one before can be hit, so it stays shown when
// that hit ends; and it scores.
TEST_F(WhackMoleTest, AMoleRisenDuringAHitStaysShownAndCanBeHit) {
  WhackMoleMiniGame* game = MakeWhack();
  Begin(game);
  game->StopAllRoutines();
  Mouse_Hole* hole = Hole(game, 0);
  hole->Activate(&mole, 0.3f);
  Step();
  hole->OnClick();
  Step(30);
  ASSERT_TRUE(hole->Activate(&mole, 2.f));  // slow, so it is still up when the hit ends
  world().StepSeconds(1.3);
  EXPECT_TRUE(hole->activated);
  EXPECT_TRUE(hole->MoleShown());
  hole->OnClick();
  EXPECT_EQ(game->CurrentScore(), 2);
}

// With a mole up in every hole, or no holes at all, or no pictures, the spawner waits a frame at a
// time instead of drawing without end; the clock still ends the game.
TEST_F(WhackMoleTest, TheSpawnerWaitsWhileNoHoleIsFreeAndTheClockStillEnds) {
  struct Case {
    const char* name;
    int holes;
    bool pictures;
    const char* log;
  } cases[] = {{"every hole up", 3, true, nullptr},
               {"no holes", 0, true, "has no holes; no mole rises"},
               {"no pictures", 3, false, "has no mole pictures; no mole rises"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhackMoleMiniGame* game = MakeWhack(c.holes, c.pictures);
    game->updownTime = 100;  // a mole up stays up
    game->GameTime = 8;
    Begin(game);
    world().StepSeconds(7);
    EXPECT_EQ(MolesUp(game), c.pictures ? c.holes : 0);
    EXPECT_FALSE(game->IsGameOver());
    world().StepSeconds(1.1);
    EXPECT_TRUE(game->IsGameOver());
    if (c.log) EXPECT_TRUE(LogHas(c.log));
    world().Destroy(&game->Owner());
    Step();
  }
}

// Play starts once whether the base starts it on the first frame (no tutorial) or after the
// countdown: the clock runs and the pause button shows.
TEST_F(WhackMoleTest, PlayStartsOnceWithOrWithoutTutorial) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "no tutorial");
    WhackMoleMiniGame* game = MakeWhack(3, true, Parts{.tutorial = tutorial});
    Begin(game);
    if (tutorial) {
      EXPECT_FALSE(game->Started());
      playButton->Click();
      world().StepSeconds(4);
    }
    EXPECT_TRUE(game->Started());
    EXPECT_TRUE(game->pauseButton->Owner().ActiveSelf());
    Step(2);
    const std::string shown = game->timeText->text;
    EXPECT_TRUE(shown == "0:29" || shown == "0:30") << shown;
    world().StepSeconds(31);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_FALSE(game->pauseButton->Owner().ActiveSelf());
    EXPECT_EQ(game->timeText->text, "0:00");
    world().Destroy(&game->Owner());
    Step();
  }
}

TEST_F(WhackMoleTest, PauseStopsTheClockAndASecondPressResumesIt) {
  WhackMoleMiniGame* game = MakeWhack();
  game->GameTime = 5;
  Begin(game);
  world().StepSeconds(2);
  game->pauseButton->Click();
  EXPECT_EQ(world().TimeScale(), 0);
  const std::string shown = game->timeText->text;
  world().StepSeconds(10);
  EXPECT_EQ(game->timeText->text, shown);
  EXPECT_FALSE(game->IsGameOver());
  game->pauseButton->Click();
  EXPECT_EQ(world().TimeScale(), 1);
  world().StepSeconds(3.2);
  EXPECT_TRUE(game->IsGameOver());
}

}  // namespace
