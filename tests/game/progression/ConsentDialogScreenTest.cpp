#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progression/ConsentDialogScreen.h"
#include "game/progression/ScreenManager.h"
#include "support/TestWorld.h"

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
    screen->Init();
    ScreenManager::SetScreen(screen);
  }
  bool ErrorShown() { return screen->errorText->Owner().ActiveSelf(); }
  ConsentDialogScreen* screen = nullptr;
};

TEST_F(ConsentDialogScreenTest, BackBeforeAgreeingShowsTheNoticeForThreeSecondsAndKeepsTheScreen) {
  EXPECT_EQ(screen->termsConditions->text, "Please read our  Terms of Service and Privacy Policy.");
  EXPECT_EQ(screen->errorText->text, "Please agree to proceed");
  EXPECT_FALSE(ErrorShown());
  EXPECT_TRUE(ScreenManager::OnBack());
  EXPECT_TRUE(ErrorShown());
  world().StepSeconds(2);
  EXPECT_TRUE(ScreenManager::OnBack()) << "a second back does not restart the notice";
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
  EXPECT_EQ(agreed, 1);
  EXPECT_TRUE(ConsentDialogScreen::IsConsentAgreed());
  engine::Preferences reread(world().Files(), world().GetLog());
  EXPECT_TRUE(reread.HasKey("CONSENT_AGREEMENT")) << "saved at once";
  world().StepSeconds(1.1);
  EXPECT_FALSE(open);
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
}

TEST_F(ConsentDialogScreenTest, AnUnknownLinkIsLoggedAndAKnownOneStaysBehindTheGate) {
  screen->OpenLink("Imprint");
  EXPECT_TRUE(LogHas("Incorrect link name"));
  screen->OpenLink("PrivacyPolicy");
  EXPECT_TRUE(LogHas("The PrivacyPolicy page stays closed: there is no parental gate to pass"));
}

}  // namespace
