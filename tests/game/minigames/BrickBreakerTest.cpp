#include "game/minigames/brickbreaker/ArkanoidMiniGame.h"

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/brickbreaker/Arkanoid_Ball.h"
#include "game/minigames/brickbreaker/Arkanoid_NormalObstacle.h"

namespace {

// A brick-breaker made in code: a brick template (hidden in the scene), the paddle, one ball and
// the bottom line.
class BrickBreakerTest : public minigame_test::MiniGameTest {
 protected:
  ArkanoidMiniGame* MakeBricks(float percentToHide = 0, int maxHits = 1) {
    ArkanoidMiniGame* game = MakeGame<ArkanoidMiniGame>("BrickBreaker");
    engine::SceneObject* root = &game->Owner();
    engine::SceneObject* brick = world().CreateObject("Brick", root);
    brick->SetActive(false);
    brick->AddComponent<engine::SpriteRenderer>();
    brick->AddComponent<engine::BoxCollider2D>();
    auto* obstacle = brick->AddComponent<Arkanoid_NormalObstacle>();
    obstacle->maxHits = maxHits;
    game->_normalObstacle = obstacle;
    game->percentToHide = percentToHide;
    game->Player = world().CreateObject("Paddle", root);
    game->playerSpeed = 6;
    engine::SceneObject* ball = world().CreateObject("Ball", root);
    ball->transform().SetPosition({0, -20, 0});
    ball->AddComponent<engine::CircleCollider2D>();
    ball->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
    ball->AddComponent<Arkanoid_Ball>()->launchWithPlay = true;
    engine::SceneObject* bottom = world().CreateObject("Bottom", root);
    bottom->transform().SetPosition({0, -40, 0});
    game->bottomCollider2D = bottom->AddComponent<engine::BoxCollider2D>();
    return game;
  }
  static void Strike(Arkanoid_NormalObstacle* brick, engine::SceneObject& by) {
    engine::Collision2D contact;
    contact.collider = by.GetComponent<engine::Collider2D>();
    brick->OnCollisionEnter(contact);
  }
  Arkanoid_Ball* Ball(ArkanoidMiniGame* game) { return game->Balls.empty() ? nullptr : game->Balls.front().Get(); }
};

// Columns fill outward from the centre, alternately right and left; rows go down from the top
// row's centre; with the defaults the wall has 135 cells.
TEST_F(BrickBreakerTest, BricksStandInRowsFromTheCentreOutward) {
  ArkanoidMiniGame* game = MakeBricks();
  game->_normalObstacle->halfWidth = 0.5f;
  game->_normalObstacle->halfHeight = 0.25f;
  Begin(game);
  ASSERT_EQ(game->bricks.size(), 135u);
  struct Case {
    int row, column;
    float x, y;
  } cases[] = {{0, 0, 0, 6.5f}, {0, 1, 1.1f, 6.5f}, {0, 2, -1.1f, 6.5f}, {0, 3, 2.2f, 6.5f},
               {0, 14, -7.7f, 6.5f}, {1, 0, 0, 5.9f}, {8, 13, 7.7f, 1.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("row {} column {}", c.row, c.column));
    const engine::Vec2 at = game->BrickPlace(c.row, c.column, 0.5f, 0.25f);
    EXPECT_NEAR(at.x, c.x, 1e-4);
    EXPECT_NEAR(at.y, c.y, 1e-4);
    engine::SceneObject* brick = world().FindByPath(fmt::format("Game/Brick_{}_{}", c.row, c.column));
    ASSERT_NE(brick, nullptr);
    EXPECT_NEAR(brick->transform().Position().x, c.x, 1e-4);
  }
  // The colours run in reading order from the first brick's to the last one's.
  const engine::Color first = game->bricks.front()->Owner().GetComponent<engine::SpriteRenderer>()->GetColor();
  const engine::Color middle = game->bricks[67]->Owner().GetComponent<engine::SpriteRenderer>()->GetColor();
  const engine::Color last = game->bricks.back()->Owner().GetComponent<engine::SpriteRenderer>()->GetColor();
  EXPECT_NEAR(middle.r, first.r + (last.r - first.r) * (67.f / 134), 0.01f);
  EXPECT_NEAR(middle.g, first.g + (last.g - first.g) * (67.f / 134), 0.01f);
}

// The share of empty cells follows percentToHide, kept within 0..100.
TEST_F(BrickBreakerTest, PercentToHideIsKeptWithinItsRange) {
  struct Case {
    float percent;
    size_t least, most;
    bool logged;
  } cases[] = {{0, 135, 135, false}, {100, 0, 0, false}, {-20, 135, 135, true}, {250, 0, 0, true}, {25, 85, 117, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    log().Clear();
    ArkanoidMiniGame* game = MakeBricks(c.percent);
    Begin(game);
    EXPECT_GE(game->bricks.size(), c.least);
    EXPECT_LE(game->bricks.size(), c.most);
    EXPECT_EQ(LogHas("is outside 0 to 100"), c.logged);
    world().Destroy(&game->Owner());
    Step();
  }
}

TEST(BrickBreakerBallTest, TheSpeedIsKeptBetweenItsBounds) {
  struct Case {
    engine::Vec2 velocity;
    float speed;
  } cases[] = {{{30, 40}, 20}, {{3, 4}, 10}, {{0, 15}, 15}, {{0, 0}, 0}, {{-0.001f, 0}, 10}, {{20, 0}, 20}};
  for (const Case& c : cases) {
    const engine::Vec2 bounded = Arkanoid_Ball::Bounded(c.velocity, 10, 20);
    EXPECT_NEAR(bounded.Length(), c.speed, 1e-3) << c.velocity.x << ", " << c.velocity.y;
    if (c.speed > 0) EXPECT_NEAR(bounded.Normalized().x, c.velocity.Normalized().x, 1e-4);
  }
}

// Only a ball's contact counts as a hit; the hit that reaches maxHits breaks the brick and scores
// once; a maxHits below 1 counts as 1.
TEST_F(BrickBreakerTest, BallsBreakBricksByTheirHits) {
  struct Case {
    int maxHits, strikes, score;
  } cases[] = {{1, 1, 1}, {2, 1, 0}, {2, 2, 1}, {2, 5, 1}, {0, 1, 1}, {-3, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("maxHits {} strikes {}", c.maxHits, c.strikes));
    ArkanoidMiniGame* game = MakeBricks(0, c.maxHits);
    game->maxRowCount = 1;
    game->maxColumnsCount = 1;
    Begin(game);
    Arkanoid_NormalObstacle* brick = game->bricks.at(0);
    Strike(brick, *game->Player);  // the paddle is no ball
    EXPECT_EQ(brick->currentHits, 0);
    for (int i = 0; i < c.strikes; ++i) Strike(brick, Ball(game)->Owner());
    EXPECT_EQ(game->CurrentScore(), c.score);
    EXPECT_EQ(brick->Broken(), c.score == 1);
    if (c.maxHits < 1) EXPECT_TRUE(LogHas("is below 1; 1 is used"));
    world().Destroy(&game->Owner());
    Step();
  }
}

// Clearing every brick does not end the game; it ends when the last of its balls is out.
TEST_F(BrickBreakerTest, TheGameEndsWhenTheLastBallIsOutNotWhenTheWallIsClear) {
  ArkanoidMiniGame* game = MakeBricks();
  game->maxRowCount = 1;
  game->maxColumnsCount = 2;
  Begin(game);
  Arkanoid_Ball* first = Ball(game);
  ASSERT_NE(first, nullptr);
  engine::SceneObject* second = world().Instantiate(first->Owner(), &game->Owner());
  Step();
  ASSERT_EQ(game->Balls.size(), 2u);
  for (const auto& brick : std::vector<engine::Ref<Arkanoid_NormalObstacle>>(game->bricks)) brick->Hit({0, 0});
  Step();
  EXPECT_TRUE(game->bricks.empty());
  EXPECT_FALSE(game->IsGameOver());
  first->OnTriggerEnter(*game->bottomCollider2D);
  EXPECT_FALSE(game->IsGameOver());
  second->GetComponent<Arkanoid_Ball>()->OnTriggerEnter(*game->bottomCollider2D);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->CurrentScore(), 2);
}

// The ball set to start with play starts also when play starts on the first frame (no tutorial):
// dynamic and moving upward a frame later.
TEST_F(BrickBreakerTest, TheBallStartsWithPlay) {
  ArkanoidMiniGame* game = MakeBricks();
  Begin(game);
  Step(3);
  engine::Rigidbody2D* body = Ball(game)->_rigidbody;
  EXPECT_EQ(body->BodyType(), engine::BodyType2D::Dynamic);
  EXPECT_GT(body->Velocity().y, 0);
  EXPECT_LE(std::abs(body->Velocity().x), body->Velocity().y * Arkanoid_Ball::MaxSlant + 1e-3f);
}

// Holding one button moves the paddle at its speed; holding both keeps it still.
TEST_F(BrickBreakerTest, ThePaddleMovesWhileOneButtonIsHeld) {
  ArkanoidMiniGame* game = MakeBricks();
  Begin(game);
  struct Case {
    bool left, right;
    float dx;  // in one second
  } cases[] = {{true, false, -6}, {false, true, 6}, {true, true, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    game->moveLeft = c.left;
    game->moveRight = c.right;
    const float x = game->Player->transform().Position().x;
    world().StepSeconds(1);
    EXPECT_NEAR(game->Player->transform().Position().x - x, c.dx, 0.15f) << c.left << c.right;
  }
  game->Owner().SendMessage("LeftTouchDown", {});
  EXPECT_TRUE(game->moveLeft);
  game->Owner().SendMessage("LeftTouchUp", {});
  EXPECT_FALSE(game->moveLeft);
}

}  // namespace
