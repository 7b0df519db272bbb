/*
 * Tests the scene loader together with the shell and the ads. A request through GameManager_2
 * changes the history, the scene type and the scene data, then SceneBuilder runs the load: it
 * blocks input, shows an interstitial if the configuration asks for one, changes the scene and at
 * the end takes over the configuration as currentConfigData. The tests wait for that last
 * assignment to know that a load is complete. If the load is refused or fails, the shell's state
 * has to match the scene that stays.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "SceneBuilderFixture.h"
#include "engine/platform/Clock.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/ads/AdStandIns.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/plugin/LovingTheGame.h"
#include "game/services/plugin/PluginManager.h"

namespace loader_test {
namespace {

using namespace std::chrono_literals;

// The loader beside a shell (with its input blocker), the ad orchestrator and one interstitial
// viewer of the default placement, on a fixed local clock.
class LoaderWithShellTest : public SceneBuilderTest {
 protected:
  void SetUp() override {
    SceneBuilderTest::SetUp();
    // With the clock fixed, a timer reset gives exactly start plus the interval, so the tests can
    // compare times with ==.
    world().LocalClock().SetFixed(start);
    engine::SceneObject* shellObject = Persistent("Shell");
    shell = shellObject->AddComponent<GameManager_2>();
    shell->inputBlocker = world().CreateObject("InputBlocker", shellObject);
    ads = Persistent("Ads")->AddComponent<AdsHandler>();
    viewer = Persistent("Interstitial")->AddComponent<InterstitialAdViewer>();
    ads->SetInterstitialViewer(AdPlacements::Default, viewer);
    ad_test::LoadInterstitial(world(), *ads, *viewer, 0);
    loader = MakeLoader();
    Step();  // the shell's first frame starts its interstitial timer
    // This has to follow the step, which sets the timer itself. The new value lies an hour before
    // start, so it cannot be mistaken for a reset.
    GameManager_2::nextInterstitialTime() = untouched;
  }

  bool InputBlocked() const { return shell->inputBlocker->ActiveSelf(); }

  // Members are initialised in the order of declaration, so start must stay above untouched, which
  // is computed from it.
  const engine::Clock::TimePoint start = engine::Clock::TimePoint{} + 1000000h;
  const engine::Clock::TimePoint untouched = start - 1h;
  GameManager_2* shell = nullptr;
  AdsHandler* ads = nullptr;
  InterstitialAdViewer* viewer = nullptr;
  SceneBuilder* loader = nullptr;
};

TEST_F(LoaderWithShellTest, TheInterstitialFlagIsActedOnOnlyWhenTrue) {
  struct Case {
    const char* name;
    nlohmann::ordered_json config;
    bool hasViewer;
    int adsShown;
    bool timerReset;
    bool keyLeft;
  };
  // Only a real true has an effect: the key is removed and the timer reset, even when there is no
  // viewer and so no ad. A false or the text "true" is left in the configuration and the timer
  // keeps its old value.
  const Case cases[] = {
      {"absent", {{"sceneId", "Menu"}}, true, 0, false, false},
      {"false", {{"sceneId", "Menu"}, {"showInterstitial", false}}, true, 0, false, true},
      {"not a bool", {{"sceneId", "Menu"}, {"showInterstitial", "true"}}, true, 0, false, true},
      {"true", {{"sceneId", "Menu"}, {"showInterstitial", true}}, true, 1, true, false},
      {"true, no viewer", {{"sceneId", "Menu"}, {"showInterstitial", true}}, false, 0, true, false},
  };
  for (const Case& c : cases) {
    // Each row gets a new world, and SetUp assigns the fixture's pointers again. The display time
    // and the removed viewer belong to that world, so they are set after this call.
    Restart();
    ad_test::SetInterstitialShowSeconds(world(), 0.5f);
    if (!c.hasViewer) ads->SetInterstitialViewer(AdPlacements::Default, nullptr);
    SceneConfig config = Config(c.config);
    ASSERT_TRUE(Load(loader, "LoaderMenu", config)) << c.name;
    EXPECT_EQ(viewer->ShowCount(), c.adsShown) << c.name;
    EXPECT_EQ(GameManager_2::nextInterstitialTime() == start + std::chrono::seconds(shell->interstitialInterval),
              c.timerReset)
        << c.name;
    EXPECT_EQ(config->contains("showInterstitial"), c.keyLeft) << c.name;
  }
}

TEST_F(LoaderWithShellTest, TheLoadWaitsUntilTheAdHasClosed) {
  ad_test::SetInterstitialShowSeconds(world(), 2);
  SceneConfig config = Config({{"showInterstitial", true}});
  loader->LoadScene("LoaderMenu", config);
  ASSERT_TRUE(StepUntil([&] { return viewer->adLoadState == AdLoadState::Showing; }));
  // These steps still fall within the ad's 2 seconds. They show that the load really holds, with
  // its screen up and input blocked, rather than ending soon after the ad appears.
  Step(60);
  EXPECT_TRUE(loader->currGO) << "the loading screen stays while the ad shows";
  EXPECT_TRUE(InputBlocked());
  ASSERT_TRUE(StepUntil([&] { return loader->currentConfigData == config; }, 120));
  EXPECT_EQ(viewer->adLoadState, AdLoadState::None);
  EXPECT_FALSE(InputBlocked());
}

TEST_F(LoaderWithShellTest, AnAdThatNeverClosesHoldsTheLoadOnlyForTheWaitLimit) {
  ad_test::SetInterstitialShowSeconds(world(), 0);  // stays on screen until closed, which never happens
  SceneConfig config = Config({{"showInterstitial", true}});
  loader->LoadScene("LoaderMenu", config);
  ASSERT_TRUE(StepUntil([&] { return viewer->adLoadState == AdLoadState::Showing; }));
  const double shownAt = world().UnscaledTime();
  // Goes to one second before the limit, where the load must still be waiting; the next wait then
  // lets it run past the limit to its end.
  world().StepSeconds(AdsHandler::AD_STATE_WAIT_LIMIT_SECONDS - 1);
  EXPECT_EQ(loader->currentConfigData, nullptr) << "still waiting inside the limit";
  ASSERT_TRUE(StepUntil([&] { return loader->currentConfigData == config; }, 300));
  // The time runs from when the ad was first seen showing, which can be slightly after the loader
  // began to wait, so a small tolerance is allowed.
  EXPECT_GE(world().UnscaledTime() - shownAt, AdsHandler::AD_STATE_WAIT_LIMIT_SECONDS - 0.05);
  EXPECT_TRUE(LogHas("The interstitial ad did not change its state in time; the load goes on"));
  EXPECT_FALSE(InputBlocked());
  // Giving up on the ad ends like a normal load: input is released and the flag is used up, so the
  // same configuration would not ask for another ad.
  EXPECT_FALSE(config->contains("showInterstitial"));
}

TEST_F(LoaderWithShellTest, OnTheMediationRouteTheLoadDoesNotWaitForTheAdToClose) {
  // This fixture builds the shell without the plugin manager, so the test creates it before it can
  // set the country flag that selects the mediation route.
  QuilletPlugin::Core::PluginManager::Init(nullptr, shell, nullptr);
  auto* plugin = QuilletPlugin::Core::PluginManager::Instance();
  ASSERT_NE(plugin, nullptr);
  plugin->isCountryRussia = true;
  auto* mediation = Persistent("IronSource")->AddComponent<IronSourceAdViewer>();
  // The 0 keeps this ad on screen, so a load that waited for it to close could not end with the
  // state still at Showing.
  ad_test::ReadyMediationInterstitial(world(), *mediation, 0);
  SceneConfig config = Config({{"showInterstitial", true}});
  ASSERT_TRUE(Load(loader, "LoaderMenu", config));
  EXPECT_EQ(mediation->interstitialAdLoadState, AdLoadState::Showing) << "the ad is still up";
  EXPECT_EQ(viewer->ShowCount(), 0);
  // The timer is reset on this route too, although the default viewer showed nothing.
  EXPECT_EQ(GameManager_2::nextInterstitialTime(), start + std::chrono::seconds(shell->interstitialInterval));
}

TEST_F(LoaderWithShellTest, LoadsOutOfGameScenesStopTheRatePromptsPlayTime) {
  QuilletPlugin::Core::PluginManager::Init(nullptr, shell, nullptr);
  QuilletPlugin::UI::RateUs::LovingTheGame* prompt = QuilletPlugin::Core::PluginManager::Instance()->LovingTheGame();
  ASSERT_NE(prompt, nullptr);
  struct Case {
    const char* nextType;
    bool counting;
  };
  for (const Case& c : {Case{"GAME_SCENE", true}, Case{"SCENE_SELECTION", false}, Case{"MINI_GAME", false}}) {
    // Starts the count again for each row, since a row that leaves the game scenes stops it. Only
    // GAME_SCENE lets it run on through the load.
    prompt->tryShowDialog();
    ASSERT_TRUE(prompt->IsCounting());
    SceneConfig config = Config({{"nextSceneType", c.nextType}});
    ASSERT_TRUE(Load(loader, "LoaderMenu", config)) << c.nextType;
    EXPECT_EQ(prompt->IsCounting(), c.counting) << c.nextType;
  }
}

TEST_F(LoaderWithShellTest, OverlappingLoadsKeepInputBlockedUntilBothHaveEnded) {
  SceneConfig first = Config({{"sceneId", "One"}});
  loader->LoadScene("LoaderMenu", first);
  EXPECT_TRUE(InputBlocked());
  // IsSceneLoading turns false before the routine has ended, and from then on the loader accepts
  // another request. That gap is what lets two loads overlap.
  ASSERT_TRUE(StepUntil([&] { return !loader->IsSceneLoading(); }));
  SceneConfig second = Config({{"sceneId", "Two"}});
  loader->LoadScene("LoaderGame", second);
  // The first routine has ended and given back its block, so the count goes from 2 to 1 and input
  // stays blocked until the second one ends.
  ASSERT_TRUE(StepUntil([&] { return loader->currentConfigData == first; }));
  EXPECT_TRUE(InputBlocked()) << "the second load still runs";
  ASSERT_TRUE(StepUntil([&] { return loader->currentConfigData == second; }));
  EXPECT_FALSE(InputBlocked());
}

// A scene the build lists but whose file is gone: its load is accepted and then fails.
constexpr const char* kVanished = "Vanished";

TEST_F(LoaderWithShellTest, ASceneOutsideTheBuildIsRefusedBeforeTheHistoryChanges) {
  // The shell checks the build list before it touches its own state, so there is nothing to take
  // back: the history, the scene type and the scene data keep their starting values.
  GameManager_2::LoadScene("NoSuchScene", Config({{"sceneId", "Nowhere"}, {"nextSceneType", "GAME_SCENE"}}));
  EXPECT_TRUE(LogHas("Scene 'NoSuchScene' is not in the build; the load is dropped"));
  EXPECT_FALSE(loader->IsSceneLoading());
  EXPECT_EQ(shell->historyS().SceneNames(), std::vector<std::string>{"HomeScreen01"});
  EXPECT_EQ(GameManager_2::CurrentSceneType(), SceneType::NONE);
  EXPECT_EQ(shell->currentSceneData.sceneID, "");
}

TEST_F(LoaderWithShellTest, AFailedLoadTakesBackWhatItsRequestChanged) {
  // Loads directly through the loader, which leaves the shell's history alone. The next request
  // goes through the shell and gives it the state that the failed load has to restore.
  ASSERT_TRUE(Load(loader, "LoaderMenu", Config({{"sceneId", "Menu"}})));
  GameManager_2::LoadScene("LoaderGame", Config({{"sceneId", "Game"}, {"nextSceneType", "SCENE_SELECTION"}}));
  ASSERT_TRUE(StepUntil([&] { return !loader->IsSceneLoading(); }));
  // Listing the name gets the request past the build check, so the failure comes later, inside the
  // load.
  world().GetContent().MutableBuild().scenes.push_back(kVanished);

  GameManager_2::LoadScene(kVanished, Config({{"sceneId", "V"}, {"nextSceneType", "GAME_SCENE"}}));
  // While the load runs, the history already holds the requested scene as its third entry and the
  // scene type is the new one. The checks after the failure expect both back as they were, along
  // with the scene data.
  ASSERT_EQ(shell->HistoryCount(), 3);
  EXPECT_EQ(GameManager_2::CurrentSceneType(), SceneType::GAME_SCENE);
  ASSERT_TRUE(StepUntil([&] { return !loader->IsSceneLoading(); }));

  EXPECT_TRUE(LogHas("Scene 'Vanished' failed to load; the previous scene stays"));
  EXPECT_EQ(shell->historyS().SceneNames(), (std::vector<std::string>{"HomeScreen01", "LoaderGame"}));
  EXPECT_EQ(GameManager_2::CurrentSceneType(), SceneType::SCENE_SELECTION);
  EXPECT_EQ(shell->currentSceneData.sceneID, "Game");
  EXPECT_EQ(shell->currentSceneData.sceneName, "LoaderGame");
}

TEST_F(LoaderWithShellTest, ABackWhoseLoadDoesNotHappenKeepsTheSceneItLeftInTheHistory) {
  world().GetContent().MutableBuild().scenes.push_back(kVanished);
  // The two names fail at different points: kVanished is accepted and fails while loading, while
  // NoSuchScene is refused at once. In both cases the entry that back popped has to return to the
  // top.
  for (const char* below : {kVanished, "NoSuchScene"}) {
    SCOPED_TRACE(below);
    // Resets the history to the home screen alone, so the second name does not start on top of the
    // entries left by the first.
    shell->HomeStack();
    shell->historyS().Push(below, nullptr);
    shell->historyS().Push("LoaderMenu", nullptr);
    shell->OnBack();
    // For a refused scene no load is running, so this returns without a step and the history must
    // already be restored.
    ASSERT_TRUE(StepUntil([&] { return !loader->IsSceneLoading(); }));
    EXPECT_EQ(shell->historyS().SceneNames(), (std::vector<std::string>{"HomeScreen01", below, "LoaderMenu"}));
  }
}

}  // namespace
}  // namespace loader_test
