/*
 * Checks how the consent screen reacts to back and confirm, and how links leave the game. The
 * first fixture opens the screen through ScreenManager, so OnBack and the confirm button act on a
 * screen that is really current. Confirming stores the agreement, runs the screen's action and
 * then closes the screen. The second fixture needs no registry: OpenLink and OnButtonClick raise
 * the parental gate, and a page reaches the native layer, which counts it, only after a passing
 * birth year.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progression/ConsentDialogScreen.h"
#include "game/progression/ScreenManager.h"
#include "game/progression/HomeScreenPlayBtn.h"
#include "support/TestWorld.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

// The consent screen open in the registry, with its confirm button and error notice.
class ConsentDialogScreenTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto* registry = world().CreateObject("Screens")->AddComponent<ScreenManager>();
    registry->Init(world().CreateObject("Canvas")->AddComponent<engine::Canvas>());
    engine::SceneObject* root = world().CreateObject("Consent");
    screen = root->AddComponent<ConsentDialogScreen>();
    screen->confirmButton = world().CreateObject("Confirm", root)->AddComponent<engine::Button>();
    screen->errorText = world().CreateObject("Error", root)->AddComponent<engine::Text>();
    screen->termsConditions = world().CreateObject("Terms", root)->AddComponent<engine::Text>();
    // The button and both texts are assigned before Init, and the screen is initialised before the
    // registry shows it.
    screen->Init();
    ScreenManager::SetScreen(screen);
  }
  // The notice is shown by activating its object. Its text is filled in even while it is hidden,
  // so the text alone says nothing about visibility.
  bool ErrorShown() { return screen->errorText->Owner().ActiveSelf(); }
  ConsentDialogScreen* screen = nullptr;
};

TEST_F(ConsentDialogScreenTest, BackBeforeAgreeingShowsTheNoticeForThreeSecondsAndKeepsTheScreen) {
  EXPECT_EQ(screen->termsConditions->text, "Please read our  Terms of Service and Privacy Policy.");
  EXPECT_EQ(screen->errorText->text, "Please agree to proceed");
  EXPECT_FALSE(ErrorShown());
  // Back returns true although the screen stays: the press counts as handled.
  EXPECT_TRUE(ScreenManager::OnBack());
  EXPECT_TRUE(ErrorShown());
  world().StepSeconds(2);
  EXPECT_TRUE(ScreenManager::OnBack()) << "a second back does not restart the notice";
  // This is 3.1 seconds after the first back. Had the second back at 2 seconds restarted the
  // notice, it would stay up until 5 seconds and the next check would fail.
  world().StepSeconds(1.1);
  EXPECT_FALSE(ErrorShown());
  EXPECT_EQ(ScreenManager::CurrentScreen(), screen);
}

TEST_F(ConsentDialogScreenTest, AgreeingKeepsTheAgreementRunsTheActionAndClosesTheScreen) {
  int agreed = 0;
  screen->action = [&agreed] { ++agreed; };
  engine::Ref<ConsentDialogScreen> open(screen);
  EXPECT_FALSE(ConsentDialogScreen::IsConsentAgreed());
  ASSERT_TRUE(screen->confirmButton->Click());
  // No step has run since the click, so the action and the agreement belong to the click itself;
  // only the closing below is given time.
  EXPECT_EQ(agreed, 1);
  EXPECT_TRUE(ConsentDialogScreen::IsConsentAgreed());
  // A second Preferences object reads the file afresh, so it sees the key only if the click wrote
  // it to disk and not just to memory.
  engine::Preferences reread(world().Files(), world().GetLog());
  EXPECT_TRUE(reread.HasKey("CONSENT_AGREEMENT")) << "saved at once";
  world().StepSeconds(1.1);
  EXPECT_FALSE(open);
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
}

// The links of the consent and home screens open their pages only once the parental gate passes.
class ScreenLinksTest : public testing_support::PluginWorldTest {
 protected:
  void SetUp() override {
    PluginWorldTest::SetUp();
    consent = world().CreateObject("Consent")->AddComponent<ConsentDialogScreen>();
    home = world().CreateObject("Home")->AddComponent<HomeScreenPlayBtn>();
  }
  ConsentDialogScreen* consent = nullptr;
  HomeScreenPlayBtn* home = nullptr;
};

TEST_F(ScreenLinksTest, EachLinkOpensItsPageOnlyAfterTheGatePasses) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::string page;
  };
  const Case cases[] = {
      {"privacy policy", [this] { consent->OpenLink("PrivacyPolicy"); }, config().PRIVACY_POLICY_URL},
      {"terms", [this] { consent->OpenLink("TermsOfService"); }, config().TERMS_OF_SERVICE_URL},
      {"settings link", [this] { home->OnButtonClick("https://www.quillet.example/help"); },
       "https://www.quillet.example/help"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count runs on through all the cases, so each one compares with its own starting value.
    const int before = native().OpenedCount();
    c.open();
    ASSERT_NE(Gate(), nullptr);
    EXPECT_EQ(native().OpenedCount(), before) << "nothing opens before the gate";
    Gate()->Exit();
    world().Step();
    EXPECT_EQ(native().OpenedCount(), before) << "a gate left opens nothing";
    // The link is asked for a second time because leaving the gate dropped the first request. The
    // count is still at its starting value, so exactly one page is expected.
    c.open();
    // The birth year is reckoned from the current year, so the typed age stays about 40 whenever
    // the test runs.
    TypeYear(ThisYear() - 40);
    EXPECT_EQ(native().OpenedCount(), before + 1);
    EXPECT_EQ(native().LastOpened(), c.page);
  }
}

TEST_F(ScreenLinksTest, AnUnknownLinkNameIsLoggedAndAsksNoGate) {
  consent->OpenLink("Imprint");
  EXPECT_TRUE(LogHas("Incorrect link name"));
  EXPECT_EQ(Gate(), nullptr);
  home->OnButtonClick("javascript:alert(1)");
  EXPECT_EQ(Gate(), nullptr) << "only a text starting with http is a link";
}

}  // namespace
