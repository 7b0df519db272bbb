/*
 * Checks two kinds of singleton component through small test classes: one hands Instance() to
 * whichever component came last, the other keeps the first and makes one on demand. The tests add
 * components to objects of a test world and compare what the static Instance() returns, and the
 * last one swaps worlds to see that no instance carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/util/PersistentSingletonComponent.h"
#include "game/core/util/SingletonComponent.h"
#include "support/TestWorld.h"

namespace {

class Viewer : public Orvel::GameUtils::SingletonComponent<Viewer> {};
class Keeper : public Orvel::GameUtils::PersistentSingletonComponent<Keeper> {};

class SingletonTest : public testing_support::WorldTest {};

TEST_F(SingletonTest, ALaterInstanceReplacesTheEarlierAndNeitherIsDestroyed) {
  Viewer* first = world().CreateObject("A")->AddComponent<Viewer>();
  EXPECT_EQ(Viewer::Instance(), first);
  EXPECT_EQ(first->Transform(), &first->transform());
  Viewer* second = world().CreateObject("B")->AddComponent<Viewer>();
  EXPECT_EQ(Viewer::Instance(), second);
  world().DestroyNow(&first->Owner());
  EXPECT_EQ(Viewer::Instance(), nullptr);  // any instance destroyed clears it
  EXPECT_NE(world().FindByName("B"), nullptr);
}

TEST_F(SingletonTest, InvokeRunsLater) {
  Viewer* viewer = world().CreateObject("A")->AddComponent<Viewer>();
  int runs = 0;
  viewer->Invoke([&] { ++runs; }, 0.5f);
  // 0.5 s is 30 frames at 60 a second: 29 fall short of it, and 2 more pass it with one to spare.
  Step(29);
  EXPECT_EQ(runs, 0);
  Step(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(SingletonTest, APersistentInstanceCreatesItselfAndSurvivesSceneChanges) {
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_TRUE(LogHas("Creating singleton instance of "));
  EXPECT_EQ(keeper->Owner().Name().find("Keeper") != std::string::npos, true);
  EXPECT_TRUE(keeper->Owner().GetScene()->IsPersistent());
  EXPECT_EQ(Keeper::Instance(), keeper);
}

TEST_F(SingletonTest, ALaterPersistentCopyRemovesItsOwnObject) {
  Keeper* first = world().CreateObject("First")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), first);
  world().CreateObject("Second")->AddComponent<Keeper>();
  Step();
  EXPECT_EQ(world().FindByName("Second"), nullptr);
  EXPECT_NE(world().FindByName("First"), nullptr);
  EXPECT_EQ(Keeper::Instance(), first);
}

TEST_F(SingletonTest, ANewWorldStartsWithoutInstances) {
  world().CreateObject("A")->AddComponent<Viewer>();
  Keeper::Instance();
  // The old world goes first: assigning the new one directly would build it while the old was
  // still alive.
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
  // Keeper::Instance() is not asked here, because that call would itself create a keeper and log
  // it.
  EXPECT_EQ(Viewer::Instance(), nullptr);
  EXPECT_FALSE(LogHas("Creating singleton instance of "));
}

}  // namespace
