/*
 * Plays one shipped script in three pieces, so the result panel can be looked at between them. The
 * script is cut at its replay click: the first piece ends at game over, the second is the click
 * and a short wait, and the third plays the rest. All pieces run in the same world, so the coins
 * add up across both rounds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ShippedPack.h"
#include "app/lib/ScriptRunner.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/CatDataManager.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "Darts/MiniGameCanvas/GameOver";
// The test searches for this line, newline included, so the shipped play must contain it word for
// word.
constexpr const char* kReplay = "click Darts/MiniGameCanvas/GameOver/Buttons/Replay\n";

class MiniGameResultTest : public shipped_pack::RoadTest {
 protected:
  MiniGameResultTest() : RoadTest("tovik-result") {}
  bool Play(const std::string& text) {
    auto failed = shipped_pack::Play(*world, text);
    EXPECT_FALSE(failed) << (failed ? failed->message : "");
    return !failed;
  }
  // A missing animator gives an empty name, which fails the caller's comparison without
  // dereferencing null.
  std::string PanelState() {
    auto* animator = shipped_pack::Find<engine::Animator>(*world, kPanel);
    if (!animator) return "";
    EXPECT_NE(animator->Controller(), nullptr);
    return animator->GetCurrentStateInfo(0).name;
  }
};

// The result panel's animator plays the states the game asks for: the reveal at game over, the
// reset on replay; a replayed round pays its own result and back still leads to the scene selection.
TEST_F(MiniGameResultTest, TheResultPanelRevealsResetsOnReplayAndEachRoundPays) {
  const std::string script = shipped_pack::Text(fs::path(TOVIK_CONTENT) / "plays" / "minigame-replay.play");
  const size_t replay = script.find(kReplay);
  ASSERT_NE(replay, std::string::npos);
  const int coins = CatDataManager::Instance()->Statistics().Coins;

  ASSERT_TRUE(Play(script.substr(0, replay)));
  EXPECT_EQ(PanelState(), "show_game_over");
  const int paidOnce = CatDataManager::Instance()->Statistics().Coins - coins;
  EXPECT_GT(paidOnce, 0);

  ASSERT_TRUE(Play(std::string(kReplay) + "wait 0.5s\n"));
  EXPECT_EQ(PanelState(), "reset");

  ASSERT_TRUE(Play(script.substr(replay + std::string(kReplay).size())));
  // Coins count from before the first round: if that paid 10, the total gain must now be 20.
  EXPECT_EQ(CatDataManager::Instance()->Statistics().Coins - coins, 2 * paidOnce);
  EXPECT_EQ(GameManager_2::Existing()->historyS().Peek().first, "Level Selection Scene");
}

}  // namespace
