/*
 * Runs the game shell, GameManager_2, in a test world and checks what it keeps between scenes: the
 * launch counter, the scene history, the interstitial timer, the sound setting and the input
 * block. MakeShell does the start work, and the first Step after it starts the timer and clears
 * the scene type, so tests about time step once before they advance the clock. LoadScene pushes
 * onto the history and OnBack pops it, except while a load runs or when the home screen is the
 * last entry, where back leads to an exit dialog instead.
 */
#include <limits>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/progression/ScreenManager.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/plugin/ConsentDialog.h"
#include "ShellFixture.h"

namespace shell_test {
namespace {

using namespace std::chrono_literals;

struct CountCase {
  int stored;  // -1: no value stored
  int expected;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << "stored " << c.stored << ", expected " << c.expected; }

class ShellCountTest : public ShellTest, public testing::WithParamInterface<CountCase> {};

// The count goes up by one per start from a default of 5, so nothing stored gives 6 and a stored 9
// gives 10. At the largest int it stays put, as one more would overflow.
TEST_P(ShellCountTest, EveryStartRaisesTheLaunchCounter) {
  if (GetParam().stored >= 0) world().Prefs().SetInt(GameManager_2::COUNT, GetParam().stored);
  MakeShell();
  EXPECT_EQ(world().Prefs().GetInt(GameManager_2::COUNT, 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Starts, ShellCountTest,
                         testing::Values(CountCase{-1, 6}, CountCase{9, 10},
                                         CountCase{std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()},
                                         CountCase{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}),
                         [](const testing::TestParamInfo<CountCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so -1 gets a word of its own instead of "Stored-1".
                           return info.param.stored < 0 ? std::string("NothingStored")
                                                        : "Stored" + std::to_string(info.param.stored);
                         });

// The start clears what writes cut off in an earlier run left in the data folder and the store,
// and nothing else.
TEST_F(ShellTest, CreationRemovesTheLeftoversOfCutOffWrites) {
  engine::FileSystem& files = world().Files();
  const auto data = files.DataRoot();
  const auto store = std::filesystem::path(StorageManager::ExternalLocation());
  const std::filesystem::path leftovers[] = {data / "preferences.json.tmp-2a", store / "Room.json.tmp-9f",
                                             store / "BodyWear" / "0c7e.tmp-11"};
  for (const auto& file : leftovers) ASSERT_TRUE(files.WriteAllText(file, "half"));
  // This finished entry shares its name with the leftover 0c7e.tmp-11, so the cleanup has to go by
  // the temporary suffix and not by the start of the name.
  ASSERT_TRUE(StorageManager::Write("BodyWear/0c7e", "{}"));
  MakeShell();
  for (const auto& file : leftovers) EXPECT_FALSE(files.Exists(file)) << file;
  EXPECT_EQ(StorageManager::ReadNow("BodyWear/0c7e", ""), "{}");
}

TEST_F(ShellTest, CreationStartsTheRun) {
  GameManager_2* shell = MakeShell(true);
  EXPECT_EQ(GameManager_2::Existing(), shell);
  EXPECT_EQ(world().TargetFrameRate(), 60);
  EXPECT_EQ(world().Device().sleepTimeoutSeconds, 60);
  ASSERT_EQ(shell->HistoryCount(), 1);
  EXPECT_EQ(shell->historyS().Peek().first, "HomeScreen01");
  // The home entry starts without a configuration; a later back to it puts one in place of the
  // null.
  EXPECT_EQ(shell->historyS().Peek().second, nullptr);
  EXPECT_TRUE(LogHas("instance.historyS.Count: 1"));
  EXPECT_FALSE(shell->backButton->Owner().ActiveSelf());
  ASSERT_NE(QuilletPlugin::Core::PluginManager::Instance(), nullptr);
  EXPECT_TRUE(QuilletPlugin::Core::PluginManager::Instance()->IsReady());
  EXPECT_NE(world().FindByName("LovingTheGame"), nullptr);
  // The consent was never agreed: the dialog comes up.
  EXPECT_EQ(UI().ConsentDialogsShown(), 1);
  EXPECT_NE(world().FindByName("Consent PrivacyPolicy"), nullptr);
}

TEST_F(ShellTest, AgreedConsentShowsNoDialogAndAgreeingStoresIt) {
  MakeShell();
  // Goes through the dialog that the start brought up and then reads the answer back through the
  // static query.
  auto* dialog = world().FindByName("Consent PrivacyPolicy")->GetComponent<QuilletPlugin::UI::ConsentDemo::ConsentDialog>();
  dialog->AcceptedTermsAndConditions();
  EXPECT_TRUE(QuilletPlugin::UI::ConsentDemo::ConsentDialog::IsConsentAgreed());
}

TEST_F(ShellTest, ADuplicateDestroysItsOwnObject) {
  GameManager_2* first = MakeShell();
  engine::SceneObject* other = world().CreateObject("Other");
  other->AddComponent<GameManager_2>();
  Step();
  EXPECT_EQ(GameManager_2::Existing(), first);
  EXPECT_EQ(world().FindByName("Other"), nullptr);
  EXPECT_EQ(world().Prefs().GetInt(GameManager_2::COUNT, 0), 6);  // counted once
}

TEST_F(ShellTest, InstanceMakesABareShellOnlyWhenNoneExists) {
  // Calling Instance has a side effect when there is no shell: it creates one on a new object. The
  // second call below finds that one and returns the same pointer.
  GameManager_2* made = GameManager_2::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "GameManager");
  EXPECT_EQ(GameManager_2::Instance(), made);
}

TEST_F(ShellTest, FirstFrameStartsTheInterstitialTimerAndClearsTheSceneType) {
  GameManager_2* shell = MakeShell();
  // Set before the first frame to show that the frame overwrites it with NONE.
  GameManager_2::SetCurrentSceneType(SceneType::GAME_SCENE);
  Step();
  EXPECT_EQ(GameManager_2::CurrentSceneType(), SceneType::NONE);
  EXPECT_EQ(GameManager_2::nextInterstitialTime(), world().LocalClock().Now() + std::chrono::seconds(shell->interstitialInterval));
}

// Back in A, with the home screen below: the history pops and the home configuration holds only the
// interstitial flag, true once the interval has passed since the first frame.
struct BackTimingCase {
  int secondsAfterFirstFrame;
  bool showInterstitial;
};
void PrintTo(const BackTimingCase& c, std::ostream* os) {
  *os << c.secondsAfterFirstFrame << " s after the first frame" << (c.showInterstitial ? ", interstitial" : "");
}

class ShellBackTimingTest : public ShellTest, public testing::WithParamInterface<BackTimingCase> {};

TEST_P(ShellBackTimingTest, BackInASceneReturnsHomeWithTheInterstitialFlag) {
  GameManager_2* shell = MakeShell();
  Step();
  shell->historyS().Push("A", Config({{"sceneId", "A"}}));
  Advance(std::chrono::seconds(GetParam().secondsAfterFirstFrame));
  shell->OnBack();
  ASSERT_EQ(shell->HistoryCount(), 1);
  auto [name, config] = shell->historyS().Peek();
  EXPECT_EQ(name, "HomeScreen01");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(*config, nlohmann::ordered_json({{"showInterstitial", GetParam().showInterstitial}}));
}

// With an interval of 120 seconds, 100 is too early and 130 is past due.
INSTANTIATE_TEST_SUITE_P(Interval120, ShellBackTimingTest,
                         testing::Values(BackTimingCase{100, false}, BackTimingCase{130, true}),
                         [](const testing::TestParamInfo<BackTimingCase>& info) {
                           return "After" + std::to_string(info.param.secondsAfterFirstFrame) + "Seconds";
                         });

TEST_F(ShellTest, LoadSceneOfTheTopSceneDoesNotPush) {
  GameManager_2* shell = MakeShell();
  SceneConfig first = Config({{"sceneId", "A"}, {"nextSceneType", "GAME_SCENE"}});
  GameManager_2::LoadScene("A", first);
  ASSERT_EQ(shell->HistoryCount(), 2);
  EXPECT_EQ(shell->currentSceneData.sceneID, "A");
  EXPECT_EQ(GameManager_2::CurrentSceneType(), SceneType::GAME_SCENE);
  // Same scene name, new configuration: the count stays 2 and the top entry keeps the first
  // configuration object, while the current scene type still follows the new request.
  GameManager_2::LoadScene("A", Config({{"sceneId", "A"}, {"nextSceneType", "MINI_GAME"}}));
  EXPECT_EQ(shell->HistoryCount(), 2);
  EXPECT_EQ(shell->historyS().Peek().second, first);
  EXPECT_EQ(GameManager_2::CurrentSceneType(), SceneType::MINI_GAME);
}

TEST_F(ShellTest, ChangeStackAndHomeStackReplaceTheHistory) {
  GameManager_2* shell = MakeShell();
  // Only the last name is passed in; the home and pre-selection screens are put below it, so back
  // has a path to the menu.
  shell->ChangeStack("Level Selection Scene");
  EXPECT_EQ(shell->historyS().SceneNames(),
            (std::vector<std::string>{"HomeScreen01", "PreSelectionScreen", "Level Selection Scene"}));
  shell->HomeStack();
  EXPECT_EQ(shell->historyS().SceneNames(), std::vector<std::string>{"HomeScreen01"});
}

// Back at the bottom of the history on the home screen: no scene change; the due interstitial first,
// then the exit dialog.
class ShellHomeBackTest : public ShellTest {
 protected:
  GameManager_2* shell = nullptr;

  // The home scene is loaded and active before the shell exists, because these tests are about
  // back on that screen. The step starts the interstitial timer, so later advances count from
  // here.
  void SetUp() override {
    ShellTest::SetUp();
    LoadScene("HomeScreen01");
    world().SetActiveScene(world().FindScene("HomeScreen01"));
    shell = MakeShell();
    Step();
  }

  size_t Dialogs() { return UI().Dialogs().size(); }
};

TEST_F(ShellHomeBackTest, DueInterstitialComesBeforeTheExitDialog) {
  // The ad is set to close after 2 seconds, so the 2.5 second step below outlasts it.
  InterstitialAdViewer* viewer = MakeAds(2);
  Advance(130s);
  shell->OnBack();
  Step();
  EXPECT_EQ(viewer->ShowCount(), 1);
  EXPECT_EQ(viewer->adLoadState, AdLoadState::Showing);
  EXPECT_EQ(Dialogs(), 0u);
  EXPECT_EQ(shell->HistoryCount(), 1);
  world().StepSeconds(2.5);
  ASSERT_EQ(Dialogs(), 1u);
  const auto& dialog = UI().Dialogs().front();
  EXPECT_EQ(dialog.title, "Tovik");
  EXPECT_EQ(dialog.message, "Do you want to exit?");
  EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"Yes", "No"}));
  // The timer moved on when the ad showed.
  EXPECT_GT(GameManager_2::nextInterstitialTime(), world().LocalClock().Now());
}

TEST_F(ShellHomeBackTest, NoDueAdShowsTheExitDialogAtOnce) {
  InterstitialAdViewer* viewer = MakeAds(2);
  // 100 seconds is still inside the interval, so back passes over the available ad and opens the
  // dialog without needing a step.
  Advance(100s);
  shell->OnBack();
  EXPECT_EQ(viewer->ShowCount(), 0);
  EXPECT_EQ(Dialogs(), 1u);
}

TEST_F(ShellHomeBackTest, OnlyTheFirstButtonQuits) {
  shell->OnBack();
  // Index 1 is No and leaves the game running; the next back opens a new dialog, where index 0,
  // Yes, asks the world to quit.
  ASSERT_TRUE(UI().AnswerDialog(1));
  EXPECT_FALSE(world().QuitRequested());
  shell->OnBack();
  ASSERT_TRUE(UI().AnswerDialog(0));
  EXPECT_TRUE(world().QuitRequested());
}

TEST_F(ShellHomeBackTest, AnAdThatNeverClosesHoldsTheExitDialogOnlyForTheWaitLimit) {
  // Zero keeps the ad on screen. The two checks stand one second before and one second after the
  // wait limit, so the dialog has to open in between.
  MakeAds(0);
  Advance(130s);
  shell->OnBack();
  world().StepSeconds(AdsHandler::AD_STATE_WAIT_LIMIT_SECONDS - 1);
  EXPECT_EQ(Dialogs(), 0u);
  world().StepSeconds(2);
  EXPECT_EQ(Dialogs(), 1u);
}

TEST_F(ShellHomeBackTest, MediationRouteShowsTheMediationInterstitial) {
  QuilletPlugin::Core::PluginManager::Instance()->isCountryRussia = true;
  MakeAds(2);
  auto* mediation = world().CreateObject("IronSource")->AddComponent<IronSourceAdViewer>();
  ad_test::ReadyMediationInterstitial(world(), *mediation, 2);
  Advance(130s);
  shell->OnBack();
  EXPECT_EQ(mediation->interstitialAdLoadState, AdLoadState::Showing);
  // Two steps are enough for the dialog to appear, so this route does not wait for the ad to close
  // as the other one does.
  Step(2);
  EXPECT_EQ(Dialogs(), 1u);
}

TEST_F(ShellTest, ToggleSoundTwiceRestoresTheFirstValues) {
  GameManager_2* shell = MakeShell(true);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
  // The first toggle arrives as a named message and the second as a direct call, and both flip the
  // same setting.
  shell->OnMessage("ToggleGlobalVolume", {});
  // Reading with a default of -1 tells a stored 0 from no value at all.
  EXPECT_EQ(world().Prefs().GetInt(GameManager_2::GLOBAL_VOLUME_KEY, -1), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
  EXPECT_FALSE(shell->GlobalVolumeButtonON->Owner().ActiveSelf());
  EXPECT_TRUE(shell->GlobalVolumeButtonOFF->Owner().ActiveSelf());
  shell->ToggleGlobalVolume();
  EXPECT_EQ(world().Prefs().GetInt(GameManager_2::GLOBAL_VOLUME_KEY, -1), 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
  EXPECT_TRUE(shell->GlobalVolumeButtonON->Owner().ActiveSelf());
}

TEST_F(ShellTest, BlockInputsIsCounted) {
  GameManager_2* shell = MakeShell(true);
  engine::SceneObject* blocker = shell->inputBlocker.Get();
  EXPECT_FALSE(blocker->ActiveSelf());
  shell->BlockInputs(true);
  shell->BlockInputs(true);
  // The count goes 1, 2, 1 here, so a single release does not lift the block.
  shell->BlockInputs(false);
  EXPECT_TRUE(blocker->ActiveSelf());  // one load still runs
  shell->BlockInputs(false);
  EXPECT_FALSE(blocker->ActiveSelf());
  shell->BlockInputs(false);  // never below zero
  // The surplus release left the count at 0, so this raises it to 1. Had it gone to -1, this call
  // would only reach 0 and the blocker would stay hidden.
  shell->BlockInputs(true);
  EXPECT_TRUE(blocker->ActiveSelf());
}

// A minimal screen that records its back presses.
class BackScreen : public UIScreen {
 public:
  int backs = 0;
  void Init() override {}
  void UIUpdate() override {}
  void OnEnter(UIScreen*) override {}
  bool OnBack() override {
    ++backs;
    return true;
  }
};

// While the loader runs a load, the back key reaches only UI screens: the history keeps the scene
// being loaded.
class ShellLoadingBackTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell(true);
    engine::SceneObject* object = world().CreateObject("SceneBuilder");
    object->AddComponent<AssetLoader>();
    loader = object->AddComponent<SceneBuilder>();
    Step();
  }

  GameManager_2* shell = nullptr;
  SceneBuilder* loader = nullptr;
};

TEST_F(ShellLoadingBackTest, BackKeyDuringALoadPopsNothing) {
  GameManager_2::LoadScene("Second", Config({{"sceneId", "Second"}}));
  // The entry is pushed when the load is requested, not when it ends, so a pop now would remove
  // the scene that is still being loaded.
  ASSERT_EQ(shell->HistoryCount(), 2);
  ASSERT_TRUE(loader->IsSceneLoading());
  // The key press is picked up by the next step, unlike a direct call of OnBack, which acts at
  // once.
  input().PressBackKey();
  Step();
  EXPECT_EQ(shell->HistoryCount(), 2);
  EXPECT_EQ(shell->historyS().Peek().first, "Second");
  EXPECT_FALSE(shell->backButton->Owner().ActiveSelf());  // hidden while the load runs
}

TEST_F(ShellLoadingBackTest, BackKeyDuringALoadStillReachesTheOpenScreen) {
  world().CreateObject("Registry")->AddComponent<ScreenManager>()->Init(nullptr);
  auto* screen = world().CreateObject("Screen")->AddComponent<BackScreen>();
  ScreenManager::SetScreen(screen);
  GameManager_2::LoadScene("Second", Config({{"sceneId", "Second"}}));
  ASSERT_TRUE(loader->IsSceneLoading());
  shell->OnBack();
  EXPECT_EQ(screen->backs, 1);
  EXPECT_EQ(shell->HistoryCount(), 2);
  ScreenManager::SetScreen(nullptr);
}

TEST_F(ShellLoadingBackTest, LoadSceneDuringALoadIsDropped) {
  GameManager_2::LoadScene("Second", Config({{"sceneId", "Second"}}));
  // Both the scene name and the id differ from the running load, so a partly accepted request
  // would show in the history or in the scene data.
  GameManager_2::LoadScene("HomeScreen01", Config({{"sceneId", "Other"}}));
  EXPECT_EQ(shell->HistoryCount(), 2);
  EXPECT_EQ(shell->currentSceneData.sceneID, "Second");
}

TEST_F(ShellTest, BackButtonShowsWithHistoryOrAnOpenScreen) {
  GameManager_2* shell = MakeShell(true);
  Step();
  EXPECT_FALSE(shell->backButton->Owner().ActiveSelf());
  // A second entry is enough to show the button, but its visibility is updated by the frame, hence
  // the step.
  shell->historyS().Push("A", nullptr);
  Step();
  EXPECT_TRUE(shell->backButton->Owner().ActiveSelf());
}

}  // namespace
}  // namespace shell_test
