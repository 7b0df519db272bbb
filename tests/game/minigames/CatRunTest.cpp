#include "game/minigames/catrun/CatRun.h"

#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/catrun/CatRun_Cat.h"

namespace {

// A cat run made in code: the wheel, the cat, the obstacle template with its prize, the spawn
// point and the end point that removes obstacles.
class CatRunTest : public minigame_test::MiniGameTest {
 protected:
  CatRun* MakeRun() {
    CatRun* game = MakeGame<CatRun>("CatRun");
    engine::SceneObject* root = &game->Owner();
    root->AddComponent<engine::BoxCollider2D>();
    game->Ring = world().CreateObject("Wheel", root);
    engine::SceneObject* cat = world().CreateObject("Cat", root);
    cat->AddComponent<engine::Animator>();
    game->Cat = cat->AddComponent<CatRun_Cat>();
    game->Cat->gameController = game;
    engine::SceneObject* obstacle = world().CreateObject("Obstacle", root);
    obstacle->SetActive(false);
    obstacle->SetTag("Obstacle");
    obstacle->AddComponent<engine::SpriteRenderer>();
    obstacle->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    engine::SceneObject* prize = world().CreateObject("Prize", obstacle);
    prize->SetTag("Point");
    prize->AddComponent<engine::SpriteRenderer>();
    prize->AddComponent<engine::BoxCollider2D>();
    game->SpawnObject = obstacle;
    game->ObjSpawnPt = world().CreateObject("Spawn", root);
    game->ObjSpawnPt->transform().SetPosition({4, 0, 0});
    game->DestroyPt = world().CreateObject("End", root);
    game->DestroyPt->transform().SetPosition({-4, 0, 0});
    game->DestroyPt->AddComponent<engine::BoxCollider2D>();
    game->obstacleSprites = {&rock};
    game->prizeSprites = {&fish};
    return game;
  }
  static engine::SceneObject* PrizeOf(engine::SceneObject& obstacle) { return obstacle.Child(0); }
  engine::Sprite rock, fish;
};

// The wheel turns at 70 to 99 degrees a second from play, and faster by 1 to 5 after every 5th
// point of the play-through.
TEST_F(CatRunTest, TheWheelSpeedsUpEveryFifthPoint) {
  CatRun* game = MakeRun();
  Begin(game);
  const int start = game->WheelSpeed;
  EXPECT_GE(start, CatRun::MinStartSpeed);
  EXPECT_LE(start, CatRun::MaxStartSpeed);
  struct Case {
    int points, least, most;  // the rise over the start after that many points
  } cases[] = {{4, 0, 0}, {5, 1, 5}, {9, 1, 5}, {10, 2, 10}, {15, 3, 15}};
  int points = 0;
  for (const Case& c : cases) {
    while (points < c.points) {
      game->AddPoint();
      ++points;
    }
    EXPECT_GE(game->WheelSpeed - start, c.least) << c.points;
    EXPECT_LE(game->WheelSpeed - start, c.most) << c.points;
  }
  EXPECT_EQ(game->CurrentScore(), 15);
  const float before = game->Ring->transform().LocalRotation().EulerAngles().z;
  Step(30);
  const float turned = game->Ring->transform().LocalRotation().EulerAngles().z - before;
  EXPECT_NEAR(turned, game->WheelSpeed * 0.5f, 1);
}

// Obstacles come 5 s into play and every 1.7 s after, riding on the wheel with a drawn picture;
// one at the end point goes, also after times when the wheel held none (the remover keeps looking).
TEST_F(CatRunTest, ObstaclesComeAndTheRemoverKeepsLooking) {
  CatRun* game = MakeRun();
  Begin(game);
  world().StepSeconds(4.9);
  EXPECT_TRUE(game->Obstacles.empty());
  world().StepSeconds(0.2);
  ASSERT_EQ(game->Obstacles.size(), 1u);
  engine::SceneObject* first = game->Obstacles[0];
  EXPECT_EQ(first->Parent(), game->Ring.Get());
  EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->GetSprite(), &rock);
  EXPECT_EQ(PrizeOf(*first)->GetComponent<engine::SpriteRenderer>()->GetSprite(), &fish);
  // Gone before the remover's first look at 6 s, so it finds the wheel empty; the next one still
  // goes when it reaches the end point.
  game->WheelSpeed = 0;
  world().Destroy(first);
  world().StepSeconds(1.8);
  ASSERT_FALSE(game->Obstacles.empty());
  engine::Ref<engine::SceneObject> late = game->Obstacles.back();
  late->transform().SetPosition(game->DestroyPt->transform().Position());
  Step(2);
  EXPECT_FALSE(late);
}

// The cat's contacts: an obstacle ends the game and clears the wheel, a prize scores and goes;
// after game over nothing counts.
TEST_F(CatRunTest, ContactsScoreOrEndAndNothingCountsAfterGameOver) {
  CatRun* game = MakeRun();
  Begin(game);
  world().StepSeconds(7);
  ASSERT_GE(game->Obstacles.size(), 2u);
  engine::SceneObject* first = game->Obstacles[0];
  engine::SceneObject* second = game->Obstacles[1];
  game->Cat->OnTriggerEnter(*PrizeOf(*first)->GetComponent<engine::Collider2D>());
  EXPECT_EQ(game->CurrentScore(), 1);
  game->Cat->OnTriggerEnter(*second->GetComponent<engine::Collider2D>());
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_TRUE(game->Obstacles.empty());
  EXPECT_FALSE(game->GameStart());
  game->Cat->OnTriggerEnter(*PrizeOf(*second)->GetComponent<engine::Collider2D>());
  EXPECT_EQ(game->CurrentScore(), 1);
  const float angle = game->Ring->transform().LocalRotation().EulerAngles().z;
  Step(10);
  EXPECT_FLOAT_EQ(game->Ring->transform().LocalRotation().EulerAngles().z, angle);
}

// Without pictures the template's show, and the game says so; play goes on.
TEST_F(CatRunTest, MissingPicturesAreLoggedAndPlayGoesOn) {
  CatRun* game = MakeRun();
  game->obstacleSprites.clear();
  game->prizeSprites = {nullptr};
  Begin(game);
  EXPECT_TRUE(LogHas("has no obstacle pictures; the template's shows"));
  EXPECT_TRUE(LogHas("has no prize pictures; the template's shows"));
  world().StepSeconds(5.1);
  EXPECT_EQ(game->Obstacles.size(), 1u);
}

}  // namespace
