/*
 * Opens the shell's screens in the shipped game and checks how they open, act and close: by
 * registry name, through a rewarded ad and by posting feedback to a local server. Each test calls
 * Start before touching the game, then script lines press the buttons and ScreenManager tells
 * which screen is current. Waits and stepped frames give ads, requests and closing screens time to
 * finish before the state is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/InputField.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/CoinsPurchaseScreen.h"
#include "game/progression/ConsentDialogScreen.h"
#include "game/progression/FeedbackForm.h"
#include "game/progression/GameUpdateScreen.h"
#include "game/progression/ScreenManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "support/LoopbackServer.h"

namespace {

// The shipped game at its home screen, with the ad layer on line or off line.
class ProgressScreensTest : public ::testing::Test {
 protected:
  // The services are configured between creating the world and loading the first scene, so the
  // start already meets the chosen network state. On line, a rewarded ad shows for 2 seconds,
  // which the ad test's wait depends on.
  void Start(bool online) {
    world = shipped_pack::Start();
    world->System<engine::OutsideServices>().Configure(
        online ? nlohmann::json{{"network", {{"online", true}}}, {"consent", {{"status", "notRequired"}}},
                                {"adNetwork", {{"rewarded", {{"showSeconds", 2}}}}}}
               : nlohmann::json{{"network", {{"online", false}}}});
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
    ASSERT_FALSE(Play("expect scene HomeScreen01"));
  }
  // Records a failure with the script's message and also returns the error, so a caller can wrap
  // the call in ASSERT_FALSE and stop at once.
  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto failed = shipped_pack::Play(*world, text);
    EXPECT_FALSE(failed) << (failed ? failed->message : "");
    return failed;
  }
  int Coins() { return CatDataManager::Instance()->Statistics().Coins; }

  std::unique_ptr<engine::World> world;
};

// Every screen of the registry comes from its template under the shell's canvas as its own class.
TEST_F(ProgressScreensTest, EachRegistryNameOpensItsScreen) {
  Start(false);
  struct Case {
    const char* name;
    // dynamic_cast needs its type at compile time, so each row brings its own check. A lambda
    // without captures converts to this plain function pointer.
    bool (*isRight)(UIScreen*);
  };
  const Case cases[] = {
      {"CoinsPurchaseScreen", [](UIScreen* s) { return dynamic_cast<CoinsPurchaseScreen*>(s) != nullptr; }},
      {"GameUpdate", [](UIScreen* s) { return dynamic_cast<GameUpdateScreen*>(s) != nullptr; }},
      {"Feedback", [](UIScreen* s) { return dynamic_cast<FeedbackForm*>(s) != nullptr; }},
      {"ConsentDialogScreen", [](UIScreen* s) { return dynamic_cast<ConsentDialogScreen*>(s) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIScreen* screen = ScreenManager::LoadScreen(c.name);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(c.isRight(screen));
    EXPECT_EQ(screen->Owner().Parent()->Name(), "Canvas");
    ScreenManager::SetScreen(screen);
    // Back must count as handled even by the screen that stays open.
    EXPECT_TRUE(ScreenManager::OnBack());
    world->StepFrames(2);
    if (ScreenManager::CurrentScreen()) {
      // The consent screen keeps itself open until the player agrees.
      EXPECT_STREQ(c.name, "ConsentDialogScreen");
      // The current screen is reached through static calls and isn't local to this loop, so it is
      // cleared by hand.
      ScreenManager::SetScreen(nullptr);
    }
  }
}

// A room's HUD coins button opens the coins screen; a watched ad pays its coins once and closes it.
TEST_F(ProgressScreensTest, AWatchedAdPaysTheCoinsScreensCoinsOnce) {
  Start(true);
  ASSERT_FALSE(Play("tap object Tile_Home\nexpect scene Level Selection Scene\ntap object Tile_Bedroom\n"
                    "expect scene Home_Floor1\nwait 1s"));
  // Read once the room is open, so the later comparisons measure what the ad adds, whatever the
  // balance was.
  const int before = Coins();
  ASSERT_FALSE(Play("click GameManager/Canvas/HUD/CoinsButton\nexpect object CoinsPurchaseScreen"));
  auto* screen = dynamic_cast<CoinsPurchaseScreen*>(ScreenManager::CurrentScreen());
  ASSERT_NE(screen, nullptr);
  world->StepFrames(1);
  // Four seconds cover the 2-second ad and the closing of the screen after it.
  ASSERT_FALSE(Play("click GameManager/Canvas/CoinsPurchaseScreen/NoAdDialog/AdBtn\nwait 4s"));
  EXPECT_EQ(Coins(), before + 50);
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
  // Two more seconds give a second payment time to show: from 50 coins the balance must stay at
  // 100 and not reach 150.
  world->StepSeconds(2);
  EXPECT_EQ(Coins(), before + 50);
}

// The scene selection's feedback button opens the form, which posts to the endpoint and closes.
TEST_F(ProgressScreensTest, TheFeedbackFormPostsFromTheSceneSelection) {
  testing_support::LoopbackServer server;
  std::mutex mutex;
  std::vector<std::string> messages;
  server.server.Post("/feedback", [&](const httplib::Request& q, httplib::Response& r) {
    // The server calls this handler on a thread of its own, so the list is changed under a lock.
    std::lock_guard lock(mutex);
    messages.push_back(q.get_param_value("message"));
    r.status = 200;
  });
  server.Start();
  Start(false);
  // Has to be set before the send button is pressed, or the form would post elsewhere.
  QuilletPlugin::Core::PluginManager::Instance()->Config().FEEDBACK_URL = server.Url("/feedback");
  ASSERT_FALSE(Play("click HomeMenu/PlayButton\nexpect scene PreSelectionScreen\ntap object Tile_Home\n"
                    "expect scene Level Selection Scene\nclick LevelMenu/FeedbackButton\nexpect object FeedbackForm"));
  auto* form = dynamic_cast<FeedbackForm*>(ScreenManager::CurrentScreen());
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->feedback.Get(), nullptr);
  form->feedback->SetValue("More swings please");
  ASSERT_FALSE(Play("click GameManager/Canvas/FeedbackForm/Panel/SendBtn"));
  // The request runs alongside the game's frames. Only after it has finished can the form react,
  // and two more frames let it close.
  ASSERT_TRUE(testing_support::WaitForHttp(*world));
  world->StepFrames(2);
  ASSERT_EQ(messages.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix:
  // the typed text, then the app details, whose values are left open.
  EXPECT_EQ(messages[0].rfind("More swings please\n\n\nApp Name - ", 0), 0u);
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
  // Ends the game while the server and the list are still alive. The fixture would otherwise
  // destroy world after these locals are gone.
  world.reset();
}

}  // namespace
