#include "game/minigames/findfood/FindFood.h"

#include <gtest/gtest.h>

#include <set>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/minigames/findfood/FindFoodPlate.h"

namespace {

// A find-food game made in code: layouts of bowls named "1", "2", ... in a row, the hand with its
// holder and the level banner.
class FindFoodTest : public minigame_test::MiniGameTest {
 protected:
  FindFood* MakeFood(std::vector<int> bowlsPerLayout = {3, 3, 4, 4}, Parts parts = {}) {
    FindFood* game = MakeGame<FindFood>("FindFood", parts);
    engine::SceneObject* root = &game->Owner();
    for (size_t l = 0; l < bowlsPerLayout.size(); ++l) {
      engine::SceneObject* layout = world().CreateObject(fmt::format("Layout{}", l), root);
      for (int b = 1; b <= bowlsPerLayout[l]; ++b) {
        engine::SceneObject* bowl = world().CreateObject(std::to_string(b), layout);
        bowl->transform().SetPosition({static_cast<float>(b) * 3 - 6, 0, 0});
        bowl->AddComponent<engine::BoxCollider2D>();
        bowl->AddComponent<FindFoodPlate>();
      }
      game->Levels.emplace_back(layout);
    }
    game->hand = world().CreateObject("Hand", root)->AddComponent<engine::Animator>();
    world().CreateObject("Holder", &game->hand->Owner());
    game->Canvas = world().CreateObject("Banner", root);
    world().CreateObject("Label", game->Canvas.Get())->AddComponent<engine::Text>();
    game->speed = 0.5f;
    return game;
  }
  // Steps until the shuffle is over and picks are open (at most 30 s).
  void UntilPicksOpen(FindFood* game) {
    for (int i = 0; i < 30 * 60 && game->clicked; ++i) Step();
    ASSERT_FALSE(game->clicked);
  }
  void Pick(FindFood* game, bool right) {
    FindFoodPlate* bowl = game->winnerPlate.Get();
    if (!right) bowl = game->plates[0] == game->winnerPlate ? game->plates[1].Get() : game->plates[0].Get();
    bowl->OnClick();
  }
  std::string Banner(FindFood* game) { return game->Canvas->GetComponentInChildren<engine::Text>(true)->text; }
  int Gifts(FindFood* game) {
    int n = 0;
    for (const auto& layout : game->Levels)
      for (const auto& plate : layout->GetComponentsInChildren<FindFoodPlate>(true))
        n += plate->Owner().FindChild("Gift") ? 1 : 0;
    return n;
  }
};

// Levels 1 to 4 in turn, each faster by 0.02 from level 2; the 4th right pick ends the play with 4
// points and nothing is dealt or picked after it.
TEST_F(FindFoodTest, FourRightPicksPlayFourLevelsAndEndThere) {
  FindFood* game = MakeFood();
  Begin(game);
  struct Level {
    const char* banner;
    float speed;
  } levels[] = {{"Level - 1", 0.5f}, {"Level - 2", 0.52f}, {"Level - 3", 0.54f}, {"Level - 4", 0.56f}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(levels[i].banner);
    EXPECT_EQ(Banner(game), levels[i].banner);
    EXPECT_EQ(game->selectedLevel.Get(), game->Levels[static_cast<size_t>(i)].Get());
    UntilPicksOpen(game);
    EXPECT_EQ(game->levelCount, i + 1);
    EXPECT_NEAR(game->speed, levels[i].speed, 1e-5);
    EXPECT_GE(game->swaps, FindFood::MinSwaps);
    EXPECT_LE(game->swaps, FindFood::MaxSwaps);
    Pick(game, true);
    Pick(game, true);  // a second tap after a pick does nothing
    world().StepSeconds(2.5);
    EXPECT_EQ(game->CurrentScore(), i + 1);
  }
  EXPECT_TRUE(game->IsGameOver());
  world().StepSeconds(10);
  EXPECT_EQ(game->levelCount, 4);
  EXPECT_EQ(Banner(game), "Level - 4");
  EXPECT_EQ(Gifts(game), 0);  // the last prize is in the paw
  EXPECT_TRUE(game->clicked);
}

TEST_F(FindFoodTest, AWrongPickEndsTheGameAndTapsBeforeTheShuffleEndsDoNothing) {
  FindFood* game = MakeFood();
  Begin(game);
  world().StepSeconds(1.5);  // dealing
  Pick(game, true);
  Step(30);
  EXPECT_EQ(game->CurrentScore(), 0);
  UntilPicksOpen(game);
  Pick(game, false);
  world().StepSeconds(1);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->CurrentScore(), 0);
}

// In a layout of five bowls the prize still lies under bowl 1, 2 or 3, over many deals.
TEST_F(FindFoodTest, ThePrizeHidesOnlyUnderBowlsOneToThree) {
  std::set<std::string> winners;
  for (int deal = 0; deal < 30; ++deal) {
    FindFood* game = MakeFood({5});
    Begin(game);
    world().StepSeconds(1.2);
    ASSERT_NE(game->winnerPlate.Get(), nullptr);
    winners.insert(game->winnerPlate->Owner().Name());
    world().Destroy(&game->Owner());
    Step();
  }
  EXPECT_EQ(winners, (std::set<std::string>{"1", "2", "3"}));
}

// One play from the play button records the base's two actions, once each.
TEST_F(FindFoodTest, APlayRecordsItsActionsOnce) {
  FindFood* game = MakeFood({3, 3, 3, 3}, Parts{.tutorial = true});
  Begin(game);
  playButton->Click();
  world().StepSeconds(5);
  EXPECT_EQ(PlayActions("FindFood"), 1);
  EXPECT_EQ(PlayActions("any"), 1);
}

// A layout without one of the bowls 1 to 3 is left out, too few layouts end the play after the last,
// and a swap speed of 0 would never finish a swap: each is logged and survived.
TEST_F(FindFoodTest, BadLayoutsAndSpeedAreLoggedAndSurvived) {
  FindFood* game = MakeFood({3, 2, 3});
  game->speed = 0;
  Begin(game);
  EXPECT_TRUE(LogHas("layout 'Layout1' lacks one of the bowls 1 to 3; it is left out"));
  EXPECT_TRUE(LogHas("has 2 playable layouts of 4; play ends after the last"));
  EXPECT_TRUE(LogHas("swap speed 0 is not above 0; 0.1 is used"));
  for (int i = 0; i < 2; ++i) {
    UntilPicksOpen(game);
    Pick(game, true);
    world().StepSeconds(2.5);
  }
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->CurrentScore(), 2);
  world().Destroy(&game->Owner());
  Step();
  FindFood* empty = MakeFood({});
  Begin(empty);
  EXPECT_TRUE(LogHas("has no layouts; the game ends"));
  EXPECT_TRUE(empty->IsGameOver());
}

}  // namespace
