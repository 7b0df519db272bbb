/*
 * Gives the progression tests a progress store that is already open on known rows, so they start
 * from the same user, quests and reward objects. SetUp builds the world first, then puts the store
 * component on an object in it and opens it on whatever Shipped() returns. A derived fixture
 * changes the rows by overriding Shipped(). Coins() reads through the store pointer, so it needs
 * SetUp to have run.
 */
#pragma once

#include <string>

#include "engine/core/World.h"
#include "game/progression/CatDataManager.h"
#include "support/TestWorld.h"

namespace progress_test {

// Shipped rows with five quests (one counts coins earned, one the level) and three reward objects.
inline const char* kShipped = R"({
 "UserTable": [{"name": "Tovik", "experience": 0, "coins": 5, "last_save": "01/01/2024 00:00:00"}],
 "QuestTable": [
  {"action_id": 1, "action_name": "earn_coins", "to_perform_on": "", "repetitions": 100, "display": "Earn 100 coins", "rewardObject": "r1"},
  {"action_id": 2, "action_name": "feed", "to_perform_on": "", "repetitions": 2, "display": "Feed twice", "rewardObject": "r2"},
  {"action_id": 3, "action_name": "reach_level", "to_perform_on": "", "repetitions": 2, "display": "Reach level 2", "rewardObject": "r3"},
  {"action_id": 4, "action_name": "play_mini_game", "to_perform_on": "any", "repetitions": 1, "display": "Play a game", "rewardObject": "r4"},
  {"action_id": 5, "action_name": "feed", "to_perform_on": null, "repetitions": 1, "display": "Never", "rewardObject": "r5"}
 ],
 "RewardObjectTable": [
  {"guid": "teddy", "spinWheelSpriteGUID": "teddy-sprite"},
  {"guid": "kite", "spinWheelSpriteGUID": "kite-sprite"},
  {"guid": "drum", "spinWheelSpriteGUID": "drum-sprite"}
 ]
})";

// A world whose progress store was opened on kShipped (or the given rows).
class StoreTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    keeper = world().CreateObject("Progress")->AddComponent<CatDataManager>();
    // A fatal failure here makes gtest skip the test body, so no test runs on a store that did not
    // open.
    ASSERT_TRUE(keeper->Open(Shipped()));
  }
  virtual std::string Shipped() const { return kShipped; }
  int Coins() { return keeper->Statistics().Coins; }
  CatDataManager* keeper = nullptr;
};

}  // namespace progress_test
