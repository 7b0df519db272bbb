/*
 * Loads a scene of each kind into a HUD built over four bare child objects and checks which of
 * them end up active. Each row of the table at the end gives a scene name, a scene type and the
 * two button states expected. The name reaches the HUD through the world's active scene and the
 * type through the config, so both are set before OnSceneLoaded runs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/SceneDelegate.h"
#include "game/progression/HUD.h"
#include "support/TestWorld.h"

namespace {

// A HUD with its four parts (game-scene panel, mini-game panel, coins button, creator coins
// button), told that a scene of some kind has loaded.
struct HudCase {
  const char* name;
  const char* activeScene;
  SceneType type;
  bool coins;
  bool creatorCoins;
};
void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name; }

class HudSwitch : public testing_support::WorldTest, public testing::WithParamInterface<HudCase> {};

TEST_P(HudSwitch, ShowsThePartsOfTheSceneKind) {
  const HudCase& c = GetParam();
  engine::SceneObject* root = world().CreateObject("HUD");
  // The test assigns none of the HUD's fields, so the HUD has to find these children itself; they
  // must exist before Init.
  for (const char* part : {"GameScenePanel", "MiniGamePanel", "CoinsButton", "CreatorCoinsButton"})
    world().CreateObject(part, root);
  auto* hud = root->AddComponent<HUD>();
  hud->Init();
  world().SetActiveScene(&world().CreateScene(c.activeScene));

  SceneConfig config = NewSceneConfig();
  FW_JSONHelper::SetNextSceneType(*config, c.type);
  SceneDelegate link;
  hud->OnSceneLoaded(link, config);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(hud->gameSceneHUD->ActiveSelf());
  // The mini-game panel stays hidden in all the rows, the MINI_GAME one included.
  EXPECT_FALSE(hud->minigameHUD->ActiveSelf());
  EXPECT_EQ(hud->coinsButton->ActiveSelf(), c.coins);
  EXPECT_EQ(hud->coinsButtonForCC->ActiveSelf(), c.creatorCoins);
}

// The type alone does not decide: "Home_Floor1" and "TwoLeggedCC" are both GAME_SCENE yet show
// opposite buttons, and the two NONE rows differ only by scene name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HudSwitch,
    testing::Values(HudCase{"GameScene", "Home_Floor1", SceneType::GAME_SCENE, true, false},
                    HudCase{"CreatorScene", "TwoLeggedCC", SceneType::GAME_SCENE, false, true},
                    HudCase{"SceneSelection", "Menu", SceneType::SCENE_SELECTION, true, false},
                    HudCase{"MiniGame", "CatRun", SceneType::MINI_GAME, true, false},
                    HudCase{"LevelSelectionWithoutType", "Level Selection Scene", SceneType::NONE, true, false},
                    HudCase{"HomeScreen", "HomeScreen01", SceneType::NONE, false, false}),
    [](const testing::TestParamInfo<HudCase>& info) { return info.param.name; });

}  // namespace
