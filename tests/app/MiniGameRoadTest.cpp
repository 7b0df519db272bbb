/*
 * Runs the same test body once for each row of a table of mini-games. A row names the play script,
 * the high-score key and the two rates that turn a score into coins and experience. The test plays
 * the script, works out the expected payout from the stored high score, and compares it with the
 * change in the player's statistics. It then restarts and reads the high score again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "ShippedPack.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Text.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/minigames/common/MiniGame.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/HUD.h"

namespace {

namespace fs = std::filesystem;

// Each shipped mini-game road, played to game over: the payout reaches the store and the HUD, the
// high score outlives a restart, and back returns to the scene the game was opened from.
struct Road {
  // Also names the test case and ends the fixture's name, so it must be unique and hold only
  // letters, digits or underscores.
  const char* game;    // the game's name: its high-score key
  const char* script;  // in content/plays
  int scorePerCoin, scorePerExperience;  // as the game's scene sets them
  const char* scene = nullptr;  // the game's scene where it is not named as the game
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Road. It prints
// "Darts", or "WhackAMole (Whack-A-Mole)" where a scene is set.
void PrintTo(const Road& r, std::ostream* os) { *os << r.game << (r.scene ? fmt::format(" ({})", r.scene) : ""); }

class MiniGameRoadTest : public shipped_pack::RoadTestOn<::testing::TestWithParam<Road>> {
 protected:
  MiniGameRoadTest() : RoadTestOn(std::string("tovik-road-") + GetParam().game) {}
  void Start() { Restart(); }
  // Returns the error itself, so an empty result means success and callers assert false.
  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto failed = shipped_pack::Play(*world, text);
    EXPECT_FALSE(failed) << (failed ? failed->message : "");
    return failed;
  }
  static std::string Script(const char* name) {
    // A file that cannot be opened yields an empty string, which the test rejects before playing.
    std::ifstream in(fs::path(TOVIK_CONTENT) / "plays" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_P(MiniGameRoadTest, APlayThroughPaysKeepsItsHighScoreAndReturns) {
  const Road& road = GetParam();
  const int coins = CatDataManager::Instance()->Statistics().Coins;
  const int experience = CatDataManager::Instance()->Statistics().Experience;
  const std::string script = Script(road.script);
  ASSERT_FALSE(script.empty());
  ASSERT_FALSE(Play(script));
  CatDataManager& keeper = *CatDataManager::Instance();
  const int high = keeper.GetMiniGameScore(road.game);
  EXPECT_GT(high, 0);
  // Coins round up and experience rounds down. With BallDrop's rates of 2 and 3, a high score of 7
  // pays (7 + 1) / 2 = 4 coins and 7 / 3 = 2 experience.
  const int paid = (high + road.scorePerCoin - 1) / road.scorePerCoin;
  EXPECT_EQ(keeper.Statistics().Coins - coins, paid);
  EXPECT_EQ(keeper.Statistics().Experience - experience, high / road.scorePerExperience);
  ASSERT_TRUE(HUD::Instance() && HUD::Instance()->coinsText);
  EXPECT_EQ(HUD::Instance()->coinsText->text, std::to_string(keeper.Statistics().Coins));
  int plays = 0;
  for (const auto& row : keeper.ActionsPerformedList())
    if (row.action_name == MiniGame::PlayMiniGameAction) ++plays;
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(GameManager_2::Existing()->historyS().Peek().first, "Level Selection Scene");

  Start();
  // The instance is fetched anew after the restart; only the plain number in high is carried over.
  EXPECT_EQ(CatDataManager::Instance()->GetMiniGameScore(road.game), high);
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameRoadTest,
                         ::testing::Values(Road{"BallDrop", "minigame-balldrop.play", 2, 3},
                                           Road{"Darts", "minigame-darts.play", 1, 2},
                                           Road{"HillClimb", "minigame-hillclimb.play", 1, 2},
                                           Road{"WhackAMole", "minigame-whackamole.play", 1, 2, "Whack-A-Mole"},
                                           Road{"Archer", "minigame-archer.play", 1, 2},
                                           Road{"CrazyWheel", "minigame-crazywheel.play", 1, 2},
                                           Road{"CombinePixel", "minigame-combinepixel.play", 1, 2},
                                           Road{"FindFood", "minigame-findfood.play", 1, 2},
                                           Road{"BrickBreaker", "minigame-brickbreaker.play", 5, 10},
                                           Road{"CatRun", "minigame-catrun.play", 1, 2}),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.game; });

}  // namespace
