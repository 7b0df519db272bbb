#include "game/minigames/darts/DartsMiniGame.h"

#include <gtest/gtest.h>

#include <memory>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/darts/Dart.h"

namespace {

// A darts game made in code: a dart template, a board holder with four variants (the first
// active), its two slide points, the darts-left label and the level banner.
class DartsTest : public minigame_test::MiniGameTest {
 protected:
  DartsMiniGame* MakeDarts(int variants = 4, bool withDart = true) {
    DartsMiniGame* game = MakeGame<DartsMiniGame>("Darts");
    engine::SceneObject* root = &game->Owner();
    root->AddComponent<engine::BoxCollider2D>();
    if (withDart) {
      templ = std::make_unique<engine::SceneObject>(world(), "Dart");
      templ->MarkTemplate();
      templ->AddComponent<engine::BoxCollider2D>();
      templ->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
      game->dart = templ->AddComponent<Dart>();
    }
    engine::SceneObject* spawn = world().CreateObject("Spawn", root);
    spawn->transform().SetPosition({0, -4, 0});
    game->dartSpwanPos = spawn;
    engine::SceneObject* board = world().CreateObject("Board", root);
    game->Board = board;
    for (int i = 0; i < variants; ++i) {
      engine::SceneObject* variant = world().CreateObject(fmt::format("Variant{}", i), board);
      variant->transform().SetPosition({0, 2, 0});
      variant->SetActive(i == 0);
      variant->AddComponent<engine::BoxCollider2D>();
      game->LevelsWithDifficulty.emplace_back(variant);
    }
    engine::SceneObject* away = world().CreateObject("Away", root);
    away->transform().SetPosition({0, 12, 0});
    engine::SceneObject* home = world().CreateObject("Home", root);
    game->positions = {away, home};
    game->dartsNumber = world().CreateObject("Left", root)->AddComponent<engine::Text>();
    game->Level = world().CreateObject("Level", root);
    game->levelText = world().CreateObject("LevelText", game->Level.Get())->AddComponent<engine::Text>();
    return game;
  }
  // The darts the game made, in throw order.
  Dart* Thrown(DartsMiniGame* game, size_t i) { return i < game->OnBoardDarts.size() ? game->OnBoardDarts[i].Get() : nullptr; }
  // Makes a dart touch an object as the physics step would.
  static void Touch(Dart* dart, engine::SceneObject& other) {
    engine::Collision2D contact;
    contact.collider = other.GetComponent<engine::Collider2D>();
    dart->OnCollisionEnter(contact);
  }

  void TearDown() override {
    templ.reset();
    MiniGameTest::TearDown();
  }

  std::unique_ptr<engine::SceneObject> templ;
};

TEST_F(DartsTest, ADartFliesToWhereTheCentreWasAndSticksScoringOne) {
  DartsMiniGame* game = MakeDarts();
  Begin(game);
  game->Throw();
  Dart* dart = Thrown(game, 0);
  ASSERT_NE(dart, nullptr);
  EXPECT_EQ(game->dartsNumber->text, "4");
  // The board moves after the throw: the dart keeps to the old centre and hits the board on its way.
  game->LevelsWithDifficulty[0]->transform().SetPosition({0.5f, 2, 0});
  Step(120);
  EXPECT_NEAR(dart->transform().Position().x, 0, 0.25);  // not 0.5; the contact may nudge it aside
  EXPECT_EQ(game->CurrentScore(), 1);
  EXPECT_EQ(dart->Owner().Parent(), game->LevelsWithDifficulty[0].Get());
  EXPECT_TRUE(dart->Stuck());
  EXPECT_FALSE(game->IsGameOver());
}

TEST_F(DartsTest, AFlyingDartIntoAStuckOneEndsTheGameAndTheStuckOneStays) {
  DartsMiniGame* game = MakeDarts();
  Begin(game);
  game->Throw();
  game->Throw();
  Dart* stuck = Thrown(game, 0);
  Dart* flying = Thrown(game, 1);
  Touch(stuck, *game->LevelsWithDifficulty[0]);
  Touch(stuck, flying->Owner());  // the stuck dart hears of the contact too: nothing happens
  Touch(flying, stuck->Owner());
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->CurrentScore(), 1);
  EXPECT_EQ(stuck->Owner().Parent(), game->LevelsWithDifficulty[0].Get());
  Step();
  EXPECT_EQ(Thrown(game, 1), nullptr);  // the flying dart is gone
}

// After game over (the payout made) a tap throws nothing, and a dart still in flight lands
// without scoring or starting a level.
TEST_F(DartsTest, NothingScoresAfterGameOver) {
  DartsMiniGame* game = MakeDarts();
  Begin(game);
  game->Throw();
  game->Throw();
  game->Throw();
  Dart* stuck = Thrown(game, 0);
  Dart* late = Thrown(game, 2);
  Touch(stuck, *game->LevelsWithDifficulty[0]);
  Touch(Thrown(game, 1), stuck->Owner());
  ASSERT_TRUE(game->IsGameOver());
  const int score = game->CurrentScore();
  const size_t thrown = game->OnBoardDarts.size();
  game->Throw();
  EXPECT_EQ(game->OnBoardDarts.size(), thrown);
  Touch(late, *game->LevelsWithDifficulty[0]);
  EXPECT_EQ(game->CurrentScore(), score);
}

// Every dart of the level thrown before any sticks: each one sticking after the last throw used to
// start a clear of its own; the level clears once and the next has 5 darts more.
TEST_F(DartsTest, ALevelClearsOnceHoweverManyDartsStickAfterItsLastThrow) {
  DartsMiniGame* game = MakeDarts();
  game->maxDarts = 3;
  Begin(game);
  for (int i = 0; i < 4; ++i) game->Throw();  // the fourth finds none left
  ASSERT_EQ(game->OnBoardDarts.size(), 3u);
  for (int i = 0; i < 3; ++i) Touch(Thrown(game, i), *game->LevelsWithDifficulty[0]);
  EXPECT_EQ(game->CurrentScore(), 3);
  EXPECT_EQ(game->levels, 1);
  EXPECT_EQ(game->levelText->text, "Level 1");
  EXPECT_TRUE(game->Level->ActiveSelf());
  game->Throw();  // no darts during the clear
  EXPECT_EQ(game->darts, 3);
  world().StepSeconds(5);
  EXPECT_TRUE(game->OnBoardDarts.empty());
  EXPECT_EQ(game->maxDarts, 8);
  EXPECT_EQ(game->darts, 0);
  EXPECT_EQ(game->dartsNumber->text, "8");
  EXPECT_FALSE(game->Level->ActiveSelf());
  EXPECT_FALSE(game->Clearing());
  ASSERT_NE(game->dartBoard.Get(), nullptr);  // a variant (maybe the same) is active again
  EXPECT_TRUE(game->dartBoard->ActiveSelf());
}

TEST_F(DartsTest, TheBoardSpeedsUpEveryFourPointsAndTheRisesAddUp) {
  struct Case {
    int points;
    float low, high;  // board speed after the ease
  } cases[] = {{3, 5, 5}, {4, 20, 24}, {7, 20, 24}, {8, 35, 43}, {12, 50, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    DartsMiniGame* game = MakeDarts();
    game->maxDarts = 100;
    Begin(game);
    for (int i = 0; i < c.points; ++i) {
      game->OnBoardCollision();
      Step(60);
    }
    EXPECT_GE(game->boardSpeed, c.low - 1e-3f);
    EXPECT_LE(game->boardSpeed, c.high + 1e-3f);
    world().Destroy(&game->Owner());
    Step();
  }
}

TEST_F(DartsTest, AGameWithoutDartOrBoardEndsAtOnceAndSaysSo) {
  struct Case {
    const char* name;
    int variants;
    bool dart;
    const char* log;
  } cases[] = {{"no variants", 0, true, "has no active board; the game ends"},
               {"no dart", 4, false, "has no dart template; the game ends"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DartsMiniGame* game = MakeDarts(c.variants, c.dart);
    Begin(game);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_TRUE(LogHas(c.log));
    world().Destroy(&game->Owner());
    Step();
  }
}

}  // namespace
