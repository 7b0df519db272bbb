#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/ScriptRunner.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Text.h"
#include "game/core/entities/IObject.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/HUD.h"
#include "game/progression/MainMenuButton.h"
#include "game/core/scenes/SceneBuilder.h"

namespace {

namespace fs = std::filesystem;

// The player's road through the progress store in the shipped pack: earn in a room, level up,
// claim the daily quests, play from the games tab, quit, start again and update the app.
class ProgressRoadTest : public shipped_pack::RoadTest {
 protected:
  ProgressRoadTest() : RoadTest("tovik-progress") {}
  void SetUp() override {
    RoadTest::SetUp();
    ASSERT_FALSE(Play("expect scene HomeScreen01"));
  }
  void BeforeFirstScene(engine::World& started) override { started.Device().appVersion = version_; }

  void StartGame(const std::string& version) {
    version_ = version;
    Restart();
    ASSERT_FALSE(Play("expect scene HomeScreen01"));
  }

  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto failed = shipped_pack::Play(*world, text);
    EXPECT_FALSE(failed) << (failed ? failed->message : "");
    return failed;
  }

  CatDataManager& Keeper() { return *CatDataManager::Instance(); }
  std::string Label(const char* path) { return world->FindByPath(path)->GetComponent<engine::Text>()->text; }

 private:
  std::string version_ = "1.0.0";
};

TEST_F(ProgressRoadTest, EarningsLevelsQuestsAndScoresOutliveAQuitAndAnUpdate) {
  ASSERT_TRUE(world->GetLog().Contains("App version NOT matched"));
  EXPECT_EQ(Label("GameManager/Canvas/HUD/GameScenePanel/CoinsCount"), "50");

  // Objects that pay add through the store, and the HUD follows.
  ASSERT_FALSE(Play("tap object Tile_Home\nexpect scene Level Selection Scene\ntap object Tile_Bedroom\n"
                    "expect scene Home_Floor1"));
  auto* ball = world->FindByName("Ball")->GetComponent<Core::Entities::IObject>();
  ball->UpdateCoinsEarned(60);
  ball->UpdateCoinsEarned(40);
  EXPECT_EQ(Label("GameManager/Canvas/HUD/GameScenePanel/CoinsCount"), "150");
  EXPECT_EQ(HUD::Instance()->currentState, 2);

  // The cat eats three times and the player reaches level 2: the level-up panel shows.
  for (int i = 0; i < 3; ++i) {
    Keeper().UpdateExperience(4);
    Keeper().InsertActionPerformed({{"feed", 1}});
  }
  Keeper().UpdateExperience(58);
  auto* levelUp = world->FindByName("LevelUpPanel");
  ASSERT_NE(levelUp, nullptr);
  EXPECT_TRUE(levelUp->GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName("enable"));
  EXPECT_EQ(Label("GameManager/Canvas/HUD/GameScenePanel/LevelText"), "2");
  ASSERT_FALSE(Play("click GameManager/Canvas/HUD/LevelUpPanel"));
  EXPECT_FALSE(levelUp->ActiveSelf());

  // The three quests are done: the claim pays 80 and the next quests follow.
  ASSERT_FALSE(Play("click GameManager/Canvas/HUD/GameScenePanel/QuestsButton\nexpect object QuestPanel\n"
                    "click GameManager/Canvas/HUD/QuestPanel/ClaimButton\nwait 2s"));
  EXPECT_EQ(Keeper().Statistics().Coins, 230);
  EXPECT_EQ(Keeper().QuestData().CurrentQuestToDo.front().display, "Spend 50 coins");
  Keeper().AddMiniGameScore("Playroom", 12);

  // A game tile opens its scene as a mini-game; back returns to the room as it was opened.
  ASSERT_FALSE(Play("click GameManager/Canvas/HUD/GameScenePanel/GamesButton\nexpect object Tile_BallDrop\n"
                    "click Tile_BallDrop\nexpect scene BallDrop\nback\nexpect scene Home_Floor1"));
  GameManager_2* shell = GameManager_2::Existing();
  ASSERT_EQ(shell->historyS().Peek().first, "Home_Floor1");
  ASSERT_TRUE(shell->historyS().Peek().second);
  EXPECT_EQ(FW_JSONHelper::GetNextSceneType(*shell->historyS().Peek().second), SceneType::GAME_SCENE);

  const size_t actions = Keeper().ActionsPerformedList().size();
  auto expectKept = [&] {
    CatDataManager& keeper = Keeper();
    EXPECT_EQ(keeper.Statistics().Coins, 230);
    EXPECT_EQ(keeper.Statistics().UserLevel(), 2);
    EXPECT_EQ(keeper.ActionsPerformedList().size(), actions);
    EXPECT_EQ(keeper.GetMiniGameScore("Playroom"), 12);
    const auto quests = keeper.QuestData().AllQuests;
    EXPECT_TRUE(quests[0].isCompleted && quests[1].isCompleted && quests[2].isCompleted);
    EXPECT_FALSE(quests[3].isCompleted);
    EXPECT_EQ(Label("GameManager/Canvas/HUD/GameScenePanel/CoinsCount"), "230");
  };

  // Quit and start again.
  StartGame("1.0.0");
  EXPECT_TRUE(world->GetLog().Contains("App version MATCHED"));
  expectKept();

  // A new version of the app starts from its shipped database with the player's rows carried over.
  StartGame("1.1.0");
  EXPECT_TRUE(world->GetLog().Contains("App version NOT matched"));
  EXPECT_TRUE(fs::exists(data / "GameDatabase_1.1.0.bytes"));
  expectKept();
}

// Home from inside a room: the room is saved as any scene change saves it, the history starts again at
// home, the shell and the progress store stay one each, and afterwards the game still plays and saves.
TEST_F(ProgressRoadTest, HomeFromARoomKeepsTheRoomTheShellAndTheStore) {
  ASSERT_FALSE(Play("click HomeMenu/PlayButton\nexpect scene PreSelectionScreen\ntap object Tile_Home\n"
                    "expect scene Level Selection Scene\ntap object Tile_Bedroom\nexpect scene Home_Floor1"));
  engine::SceneObject* ball = world->FindByName("Ball");
  ASSERT_NE(ball, nullptr);
  const engine::Vec3 moved = ball->transform().Position() + engine::Vec3{1.5f, 0, 0};
  ball->transform().SetPosition(moved);
  ASSERT_TRUE(Keeper().UpdateCoins(7));

  auto* button = world->CreateObject("HomeButton")->AddComponent<MainMenuButton>();
  button->MainMenu();
  // Flushed: every committed change is in the database file, the write-ahead log is empty.
  const fs::path log = data / "GameDatabase_1.0.0.bytes-wal";
  EXPECT_TRUE(!fs::exists(log) || fs::file_size(log) == 0);
  button->MainMenu();  // a second press while the home screen loads changes nothing
  ASSERT_FALSE(Play("expect scene HomeScreen01"));
  world->StepFrames(5);

  EXPECT_EQ(world->FindObjectsOfType<GameManager_2>().size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<CatDataManager>().size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<SceneBuilder>().size(), 1u);
  EXPECT_EQ(GameManager_2::Existing()->HistoryCount(), 1);
  EXPECT_EQ(Keeper().Statistics().Coins, 57);

  // The game goes on: the room opens as it was left, earnings land and outlive a quit.
  ASSERT_FALSE(Play("click HomeMenu/PlayButton\nexpect scene PreSelectionScreen\ntap object Tile_Home\n"
                    "expect scene Level Selection Scene\ntap object Tile_Bedroom\nexpect scene Home_Floor1\n"
                    "wait 1s"));
  ball = world->FindByName("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(ball->transform().Position().x, moved.x, 0.01f);
  ASSERT_TRUE(Keeper().UpdateCoins(3));
  StartGame("1.0.0");
  EXPECT_EQ(Keeper().Statistics().Coins, 60);
}

}  // namespace
