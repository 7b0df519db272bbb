#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "ShippedPack.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/minigames/common/MiniGame.h"
#include "game/progression/CatDataManager.h"

namespace {

namespace fs = std::filesystem;

// The shipped ball-drop road, played to game over: the payout reaches the store and the HUD, the
// high score outlives a restart, and back returns to the scene the game was opened from.
class MiniGameBallDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = fs::temp_directory_path() / fmt::format("tovik-balldrop-{}", ::testing::UnitTest::GetInstance()->random_seed());
    fs::remove_all(data);
    Start();
  }
  void TearDown() override {
    world.reset();
    fs::remove_all(data);
  }
  void Start() {
    world.reset();
    world = shipped_pack::Start(data);
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  }
  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto failed = shipped_pack::Play(*world, text);
    EXPECT_FALSE(failed) << (failed ? failed->message : "");
    return failed;
  }
  static std::string Script() {
    std::ifstream in(fs::path(TOVIK_CONTENT) / "plays" / "minigame-balldrop.play");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path data;
  std::unique_ptr<engine::World> world;
};

TEST_F(MiniGameBallDropTest, APlayThroughPaysKeepsItsHighScoreAndReturns) {
  const int coins = CatDataManager::Instance()->Statistics().Coins;
  const int experience = CatDataManager::Instance()->Statistics().Experience;
  ASSERT_FALSE(Play(Script()));
  CatDataManager& keeper = *CatDataManager::Instance();
  const int high = keeper.GetMiniGameScore("BallDrop");
  EXPECT_GT(high, 0);
  // Score per coin 2, per experience point 3.
  EXPECT_EQ(keeper.Statistics().Coins - coins, (high + 1) / 2);
  EXPECT_EQ(keeper.Statistics().Experience - experience, high / 3);
  int plays = 0;
  for (const auto& row : keeper.ActionsPerformedList())
    if (row.action_name == MiniGame::PlayMiniGameAction) ++plays;
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(GameManager_2::Existing()->historyS().Peek().first, "Level Selection Scene");

  Start();
  EXPECT_EQ(CatDataManager::Instance()->GetMiniGameScore("BallDrop"), high);
}

}  // namespace
