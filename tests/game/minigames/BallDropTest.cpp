/*
 * Runs the ball-drop game in a scene built in code and checks its scoring, speed bounds, ending
 * and flying coins. The first fixture builds the arena and keeps the balls in a list, so that
 * tests can hit or land a chosen ball by hand; the second adds a coin spawner with its random
 * ranges pinned. A test sets the game's fields after building it and before Begin, then either
 * steps the world or calls the components directly where physics would blur the numbers.
 */
#include "game/minigames/balldrop/BallDropMiniGame.h"

#include <gtest/gtest.h>

#include <memory>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/balldrop/BallDropFlyingCoinSpawner.h"
#include "game/minigames/balldrop/BallDrop_Ball.h"
#include "game/minigames/balldrop/DragToMove.h"
#include "game/minigames/balldrop/IOFlyingCoin.h"

namespace {

class BallDropTest : public minigame_test::MiniGameTest {
 protected:
  // Builds the arena under the game's own object, so destroying that object takes walls, cat and
  // balls with it. Call it before Begin. It appends to the fixture's ball list, so a test that
  // builds several games must clear the list first or its indices will still point at the old
  // balls.
  BallDropMiniGame* MakeBallDrop(int balls) {
    BallDropMiniGame* game = MakeGame<BallDropMiniGame>("BallDrop");
    engine::SceneObject* root = &game->Owner();
    auto wall = [&](const char* name, engine::Vec3 at) {
      engine::SceneObject* o = world().CreateObject(name, root);
      o->transform().SetPosition(at);
      return o->AddComponent<engine::BoxCollider2D>();
    };
    game->groundCollider = wall("Ground", {0, -5.4f, 0});
    game->groundCollider->Owner().transform().SetLocalScale({40, 1, 1});
    game->leftCollider = wall("Left", {-3, 0, 0});
    game->rightCollider = wall("Right", {3, 0, 0});
    engine::SceneObject* cat = world().CreateObject("Cat", root);
    cat->transform().SetPosition({50, -4.5f, 0});  // out of the balls' way unless a test moves it
    game->catCollider = cat->AddComponent<engine::BoxCollider2D>();
    // A kinematic body is moved by neither gravity nor the balls, so the cat stays where it is
    // put.
    cat->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
    cat->AddComponent<DragToMove>();
    for (int i = 0; i < balls; ++i) {
      engine::SceneObject* ball = world().CreateObject("Ball", root);
      ball->AddComponent<engine::CircleCollider2D>();
      ball->AddComponent<engine::Rigidbody2D>();
      // The parameter hides the member of the same name, hence this->.
      this->balls.push_back(ball->AddComponent<BallDrop_Ball>());
    }
    return game;
  }
  std::vector<BallDrop_Ball*> balls;
};

// Hits counted per ball, the multiplier shared: each row is a sequence of hits by ball index.
TEST_F(BallDropTest, HitsScoreSpeedUpTheirBallAndEveryFifthRaisesTheMultiplier) {
  struct Case {
    const char* name;
    std::vector<int> hits;  // ball index per hit
    int score;
    float multiplier;
    // Bounds of ball 0 after the hits. They start at 10 and 20 and both rise by 4 with each hit of
    // that ball: 3 hits give 22 and 32. In the two-ball row ball 0 takes 4 of the 8 hits, so 26
    // and 36, and the multiplier stays 1 because neither ball reached its fifth. In the last row
    // hits 1 to 25 add 1 each, as fractions are dropped, and hits 26 to 30 add 2 each, 35 in all;
    // the multiplier stops at 2.
    float minSpeed0, maxSpeed0;
  } cases[] = {
      {"three", {0, 0, 0}, 3, 1, 22, 32},
      {"fifth", {0, 0, 0, 0, 0}, 5, 1.2f, 30, 40},
      {"two balls", {0, 1, 0, 1, 0, 1, 0, 1}, 8, 1, 26, 36},
      {"sixth scores 1.2", {0, 0, 0, 0, 0, 0}, 6, 1.2f, 34, 44},
      {"at two", std::vector<int>(30, 0), 25 + 5 * 2 + 0, 2, 130, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    balls.clear();
    BallDropMiniGame* game = MakeBallDrop(2);
    Begin(game);
    // Hits are made directly, with no step between them, so the balls cannot fall and end the game
    // midway.
    for (int i : c.hits) balls[i]->HitCat();
    EXPECT_NEAR(game->_scoreMultiplier, c.multiplier, 1e-5);
    EXPECT_FLOAT_EQ(balls[0]->minSpeed, c.minSpeed0);
    EXPECT_FLOAT_EQ(balls[0]->maxSpeed, c.maxSpeed0);
    EXPECT_EQ(game->CurrentScore(), c.score);
    // The object is removed during the step, so the next case starts without this game.
    world().Destroy(&game->Owner());
    Step();
  }
}

TEST_F(BallDropTest, AGameWithoutBallsEndsAtOnceAndSaysSo) {
  BallDropMiniGame* game = MakeBallDrop(0);
  Begin(game);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_TRUE(LogHas("has no balls; the game ends"));
}

// The bounds as the physics step sees them: a fast ball is slowed to the upper bound, a slow falling
// one sped up to the lower, a slow rising one is left to gravity so that it turns and comes down.
TEST_F(BallDropTest, TheSpeedBoundsNeverKeepARisingBallClimbing) {
  struct Case {
    const char* name;
    // With bounds 10 and 20 the direction is kept and only the length changes: {30, 40} has speed
    // 50 and is scaled by 0.4 to {12, 16}; {3, -4} has speed 5 and is doubled to {6, -8}.
    engine::Vec2 velocity, expected;
  } cases[] = {
      {"too fast", {0, -40}, {0, -20}},
      {"too fast rising", {30, 40}, {12, 16}},
      {"slow falling", {3, -4}, {6, -8}},
      {"slow sideways", {-5, 0}, {-10, 0}},
      {"slow rising", {0, 4}, {0, 4}},
      {"within", {0, 15}, {0, 15}},
  };
  BallDropMiniGame* game = MakeBallDrop(1);
  Begin(game);
  engine::Rigidbody2D& body = *balls[0]->_rigidbody;
  body.SetBodyType(engine::BodyType2D::Dynamic);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    body.SetVelocity(c.velocity);
    // Called by hand without stepping the world, so gravity adds nothing between setting the
    // velocity and reading it.
    balls[0]->OnFixedStep();
    EXPECT_NEAR(body.Velocity().x, c.expected.x, 1e-4);
    EXPECT_NEAR(body.Velocity().y, c.expected.y, 1e-4);
  }
}

TEST_F(BallDropTest, TheFirstBallOnTheGroundEndsTheGameOnceAndStopsTheCat) {
  BallDropMiniGame* game = MakeBallDrop(2);
  game->initialGameDelay = 0.1f;
  // Two hits make a score of 2, which is worth exactly one coin at this rate.
  game->scorePerCoin = 2;
  Begin(game);
  const int coins = Coins();
  balls[0]->HitCat();
  balls[0]->HitCat();
  ASSERT_FALSE(game->IsGameOver());
  // Nothing holds the balls up: tossed, they turn and fall onto the ground.
  Step(300);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_FALSE(game->cat->canMove);
  EXPECT_EQ(Coins() - coins, 1);  // score 2 at 2 per coin
  // The second ball's landing is made by hand, to be sure that it comes after the game has ended;
  // it must neither pay nor send the completion event again.
  engine::Collision2D landing;
  landing.collider = game->groundCollider.Get();
  balls[1]->OnCollisionEnter(landing);
  EXPECT_EQ(Coins() - coins, 1);
  EXPECT_EQ(EventsWith("MiniGame", "MiniGameCompleted"), 1);
}

// Flying coins: from the start of play, one from a side edge to the other; a tap pays at once.
class FlyingCoinTest : public BallDropTest {
 protected:
  // Adds a spawner whose ranges have equal ends, which fixes the random picks: the first coin
  // after 0.5 s, the next 100 s later, so a test meets only one, at half a view width a second.
  // The fixture owns the template and the spawner refers to it, so it has to outlive the spawner's
  // use of it.
  BallDropFlyingCoinSpawner* MakeSpawner(BallDropMiniGame* game, bool withTemplate = true) {
    auto* spawner = world().CreateObject("Spawner", &game->Owner())->AddComponent<BallDropFlyingCoinSpawner>();
    spawner->initialDelayRange = {0.5f, 0.5f};
    spawner->delayRange = {100, 100};
    spawner->speedRange = {0.5f, 0.5f};
    spawner->zPos = -1;
    if (withTemplate) {
      coin = std::make_unique<engine::SceneObject>(world(), "Coin");
      coin->MarkTemplate();
      coin->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
      coin->AddComponent<IOFlyingCoin>();
      spawner->flyingCoins.emplace_back(coin.get());
    }
    return spawner;
  }
  // The coin in flight, looked up below the spawner's object, or null when there is none.
  static IOFlyingCoin* Flying(BallDropFlyingCoinSpawner* spawner) {
    return spawner->Owner().GetComponentInChildren<IOFlyingCoin>();
  }
  void TearDown() override {
    // The template was built with the world and has to go while that world still exists.
    coin.reset();
    BallDropTest::TearDown();
  }
  std::unique_ptr<engine::SceneObject> coin;
};

TEST_F(FlyingCoinTest, CoinsWaitForPlayThenCrossTheViewAndGoPastTheFarEdge) {
  BallDropMiniGame* game = MakeBallDrop(1);
  game->tutorialPanel = world().CreateObject("Tutorial", &game->Owner());
  game->playBtn = world().CreateObject("Play", game->tutorialPanel.Get())->AddComponent<engine::Button>();
  BallDropFlyingCoinSpawner* spawner = MakeSpawner(game);
  Begin(game);
  // 2 s is well past the 0.5 s first delay, so the missing coin shows that the delay does not run
  // during the tutorial.
  Step(120);
  EXPECT_EQ(Flying(spawner), nullptr);  // nothing over the tutorial

  game->playBtn->Click();
  Step(4 * 60);  // the countdown, then 0.5 s of play
  IOFlyingCoin* flying = Flying(spawner);
  ASSERT_NE(flying, nullptr);
  engine::Camera* camera = game->Camera();
  const engine::Vec3 at = flying->transform().Position();
  const engine::Vec3 view = camera->WorldToViewportPoint(at);
  EXPECT_FLOAT_EQ(at.z, -1);
  EXPECT_GE(view.y, 0.3f - 1e-4f);
  EXPECT_LE(view.y, 1 + 1e-4f);
  // The side is random, so the direction expected below is taken from where the coin is now.
  const bool fromLeft = view.x < 0.5f;
  Step(30);
  const engine::Vec3 later = camera->WorldToViewportPoint(flying->transform().Position());
  // 30 frames are 0.5 s, and 0.5 s at 0.5 view widths a second is 0.25.
  EXPECT_NEAR(later.x - view.x, fromLeft ? 0.25f : -0.25f, 0.02f);  // half a view width a second
  EXPECT_NEAR(later.y, view.y, 1e-4f);
  // Another 3 s cover 1.5 view widths, more than was left to cross, and the next coin is not due
  // for 100 s.
  Step(3 * 60);
  EXPECT_EQ(Flying(spawner), nullptr);
}

TEST_F(FlyingCoinTest, ATappedCoinPaysAtOnceAndOnlyOnce) {
  BallDropMiniGame* game = MakeBallDrop(1);
  BallDropFlyingCoinSpawner* spawner = MakeSpawner(game);
  Begin(game);
  Step(40);
  IOFlyingCoin* flying = Flying(spawner);
  ASSERT_NE(flying, nullptr);
  const int coins = Coins();
  const engine::Vec3 screen = game->Camera()->WorldToScreenPoint(flying->transform().Position());
  Press(0, {screen.x, screen.y});
  Step();
  EXPECT_EQ(Coins(), coins);  // a press alone pays nothing
  // The coin moved on during the frame, so the release is aimed at its new place.
  const engine::Vec3 now = game->Camera()->WorldToScreenPoint(flying->transform().Position());
  Release(0, {now.x, now.y});
  Step();
  EXPECT_EQ(Coins(), coins + 1);
  EXPECT_EQ(Flying(spawner), nullptr);
  // A coin lasts until the end of its frame: two taps in that frame pay once.
  IOFlyingCoin* other = world().Instantiate(*coin, &spawner->Owner())->GetComponent<IOFlyingCoin>();
  Step();
  // No step between the two calls: the object still exists for the second, which must add nothing.
  other->OnClick();
  other->OnClick();
  EXPECT_EQ(Coins(), coins + 2);
}

TEST_F(FlyingCoinTest, WithoutTemplatesNoCoinFliesAndItIsLogged) {
  BallDropMiniGame* game = MakeBallDrop(1);
  BallDropFlyingCoinSpawner* spawner = MakeSpawner(game, false);
  Begin(game);
  // 1 s is past the first delay of 0.5 s, so a coin would have been due by now.
  Step(60);
  EXPECT_TRUE(LogHas("no coin templates"));
  EXPECT_EQ(Flying(spawner), nullptr);
}

}  // namespace
