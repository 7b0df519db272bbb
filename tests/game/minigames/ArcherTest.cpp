#include "game/minigames/archer/ArcherMinigame.h"

#include <gtest/gtest.h>

#include <memory>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/archer/Arrow.h"

namespace {

// An archer game made in code: an arrow template, one fruit template, the bow's spawn point and
// the target above it, and the game-over line between them.
class ArcherTest : public minigame_test::MiniGameTest {
 protected:
  ArcherMinigame* MakeArcher(bool withArrow = true, bool withFruit = true, Parts parts = {}) {
    ArcherMinigame* game = MakeGame<ArcherMinigame>("Archer", parts);
    engine::SceneObject* root = &game->Owner();
    root->AddComponent<engine::BoxCollider2D>();
    if (withArrow) {
      templ = std::make_unique<engine::SceneObject>(world(), "Arrow");
      templ->MarkTemplate();
      templ->AddComponent<engine::BoxCollider2D>();
      templ->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
      game->arrow = templ->AddComponent<Arrow>();
    }
    if (withFruit) {
      engine::SceneObject* fruit = world().CreateObject("Fruit", root);
      fruit->SetActive(false);
      fruit->AddComponent<engine::CircleCollider2D>();
      game->objToSpwn = {fruit};
    }
    engine::SceneObject* spawn = world().CreateObject("Spawn", root);
    spawn->transform().SetPosition({0, -4, 0});
    game->arrowSpwnPos = spawn;
    engine::SceneObject* target = world().CreateObject("Target", root);
    target->transform().SetPosition({0, 9, 0});
    game->targetPos = target;
    engine::SceneObject* fruitSpawn = world().CreateObject("FruitSpawn", root);
    fruitSpawn->transform().SetPosition({10, 20, 0});  // out of every arrow's way
    game->fruitSpawningPos = fruitSpawn;
    engine::SceneObject* line = world().CreateObject("Over", root);
    line->transform().SetPosition({0, 30, 0});  // arrows never reach it unless told
    game->gameOverCollider = line->AddComponent<engine::BoxCollider2D>();
    return game;
  }
  Arrow* Shot(ArcherMinigame* game, size_t i) { return i < game->arrows.size() ? game->arrows[i].Get() : nullptr; }
  static void Touch(Arrow* arrow, engine::Collider2D& other) {
    engine::Collision2D contact;
    contact.collider = &other;
    arrow->OnCollisionEnter(contact);
  }
  std::vector<engine::SceneObject*> Fruits(ArcherMinigame* game) {
    std::vector<engine::SceneObject*> out;
    for (engine::CircleCollider2D* c : game->Owner().GetComponentsInChildren<engine::CircleCollider2D>())
      out.push_back(&c->Owner());
    return out;
  }
  void TearDown() override {
    templ.reset();
    MiniGameTest::TearDown();
  }
  std::unique_ptr<engine::SceneObject> templ;
};

// What an arrow in flight touches decides what it does: the game-over line ends the game, a fruit
// or an arrow stuck in one holds it and scores, the game's tap area and an arrow still in flight
// are passed through.
TEST_F(ArcherTest, WhatAnArrowTouchesDecidesWhatItDoes) {
  enum class Kind { OverLine, Fruit, StuckArrow, FlyingArrow, TapArea };
  struct Case {
    const char* name;
    Kind kind;
    int score;
    bool over, sticks;
  } cases[] = {{"game-over line", Kind::OverLine, 0, true, false},
               {"fruit", Kind::Fruit, 1, false, true},
               {"arrow stuck in a fruit", Kind::StuckArrow, 2, false, true},
               {"arrow in flight", Kind::FlyingArrow, 0, false, false},
               {"the tap area", Kind::TapArea, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArcherMinigame* game = MakeArcher();
    Begin(game);
    engine::SceneObject* fruit = Fruits(game).at(0);
    game->Shoot();
    game->Shoot();
    Arrow* first = Shot(game, 0);
    Arrow* second = Shot(game, 1);
    ASSERT_NE(second, nullptr);
    engine::Collider2D* other = nullptr;
    switch (c.kind) {
      case Kind::OverLine: other = game->gameOverCollider.Get(); break;
      case Kind::Fruit: other = fruit->GetComponent<engine::Collider2D>(); break;
      case Kind::StuckArrow:
        Touch(first, *fruit->GetComponent<engine::Collider2D>());
        other = first->GetComponent<engine::Collider2D>();
        break;
      case Kind::FlyingArrow: other = first->GetComponent<engine::Collider2D>(); break;
      case Kind::TapArea: other = game->GetComponent<engine::Collider2D>(); break;
    }
    Touch(second, *other);
    if (c.kind == Kind::FlyingArrow) Touch(first, *second->GetComponent<engine::Collider2D>());
    EXPECT_EQ(game->CurrentScore(), c.score);
    EXPECT_EQ(game->IsGameOver(), c.over);
    EXPECT_EQ(second->hasCollided, c.over || c.sticks);
    EXPECT_EQ(second->Owner().Parent(), c.sticks ? &other->Owner() : &game->Owner());
    EXPECT_EQ(second->self->IsKinematic(), c.sticks);
    if (c.kind == Kind::FlyingArrow) EXPECT_EQ(first->Owner().Parent(), &game->Owner());
    world().Destroy(&game->Owner());
    Step();
  }
}

// A tap shoots only in play: not before the countdown's end, not after game over.
TEST_F(ArcherTest, TapsShootOnlyInPlay) {
  ArcherMinigame* game = MakeArcher(true, true, Parts{.tutorial = true});
  Begin(game);
  game->Shoot();
  EXPECT_TRUE(game->arrows.empty());
  playButton->Click();
  world().StepSeconds(4);
  ASSERT_TRUE(game->PlayStarted());
  game->Shoot();
  ASSERT_EQ(game->arrows.size(), 1u);
  Touch(Shot(game, 0), *game->gameOverCollider);
  game->Shoot();
  EXPECT_EQ(game->arrows.size(), 1u);
}

// Two arrows reaching the line end the game once: one result, one payout; an arrow striking a
// fruit after that scores nothing.
TEST_F(ArcherTest, TheGameEndsOnceAndNothingScoresAfter) {
  ArcherMinigame* game = MakeArcher();
  Begin(game);
  game->Shoot();
  game->Shoot();
  game->Shoot();
  Touch(Shot(game, 0), *Fruits(game).at(0)->GetComponent<engine::Collider2D>());
  const int coins = Coins();
  Touch(Shot(game, 1), *game->gameOverCollider);
  Touch(Shot(game, 2), *game->gameOverCollider);
  EXPECT_EQ(Coins() - coins, 1);
  EXPECT_EQ(game->CurrentScore(), 1);
  EXPECT_EQ(EventsWith("MiniGame", "MiniGameCompleted"), 1);
}

TEST_F(ArcherTest, TheFruitIntervalFallsInStepsOfUpToHalfASecondWhileAboveOne) {
  ArcherMinigame* game = MakeArcher();
  Begin(game);
  EXPECT_FLOAT_EQ(game->spawningInterval, 3);
  float before = game->spawningInterval;
  for (int i = 0; i < 40; ++i) {
    game->OnArrowCollisionWithFruit();
    EXPECT_LE(game->spawningInterval, before);
    EXPECT_GE(game->spawningInterval, before - 0.5f);
    before = game->spawningInterval;
  }
  EXPECT_LE(game->spawningInterval, 1);
  EXPECT_GE(game->spawningInterval, 0.5f);
}

// Fruits travel along their right axis for 14.8 s and go half a second later; the spawner makes
// one every interval.
TEST_F(ArcherTest, FruitsTravelTheirTimeAndGo) {
  ArcherMinigame* game = MakeArcher();
  game->moveSpeed = -5;
  Begin(game);
  Step();
  std::vector<engine::SceneObject*> fruits = Fruits(game);
  ASSERT_EQ(fruits.size(), 1u);
  engine::Ref<engine::SceneObject> first = fruits[0];
  world().StepSeconds(2);
  EXPECT_NEAR(first->transform().Position().x, 0, 0.2);
  EXPECT_EQ(Fruits(game).size(), 1u);
  world().StepSeconds(1.1);
  EXPECT_EQ(Fruits(game).size(), 2u);
  world().StepSeconds(12);
  EXPECT_TRUE(first);
  world().StepSeconds(0.3);
  EXPECT_FALSE(first);
}

// Without fruit templates no fruit comes, and the game still ends at the line; without an arrow
// template taps shoot nothing. Both say so.
TEST_F(ArcherTest, MissingTemplatesAreLoggedAndThePlayGoesOn) {
  ArcherMinigame* noFruit = MakeArcher(true, false);
  Begin(noFruit);
  EXPECT_TRUE(LogHas("has no fruit templates; no fruit comes"));
  world().StepSeconds(4);
  noFruit->Shoot();
  ASSERT_EQ(noFruit->arrows.size(), 1u);
  Touch(Shot(noFruit, 0), *noFruit->gameOverCollider);
  EXPECT_TRUE(noFruit->IsGameOver());
  world().Destroy(&noFruit->Owner());
  Step();
  ArcherMinigame* noArrow = MakeArcher(false, true);
  Begin(noArrow);
  EXPECT_TRUE(LogHas("has no arrow template; taps shoot nothing"));
  noArrow->Shoot();
  EXPECT_TRUE(noArrow->arrows.empty());
}

}  // namespace
