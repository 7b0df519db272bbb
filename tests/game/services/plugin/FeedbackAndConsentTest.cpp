/*
 * Checks the feedback form against a loopback HTTP server and the consent dialog against a
 * scripted consent service. A sending test opens the form, gives it its controls, sends, waits for
 * the request and steps the world once more so that the answer reaches the form, which closes on
 * success and stays on failure. The server records the requests and replies with a status the test
 * picks. Consent is read through one static query, fed by the service's status or by a stored
 * preference.
 */
#include <gtest/gtest.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"
#include "engine/services/ConsentService.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/ConsentDialog.h"
#include "game/services/plugin/Feedback.h"
#include "support/LoopbackServer.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

using QuilletPlugin::UI::ConsentDemo::ConsentDialog;
using QuilletPlugin::UI::Feedback::Feedback;

class FeedbackTest : public testing_support::PluginWorldTest {
 protected:
  void SetUp() override {
    PluginWorldTest::SetUp();
    // This handler runs on a server thread, so it touches posts and answer under the mutex. answer
    // is read per request, which lets a test choose 500 after SetUp has finished.
    server.server.Post("/feedback", [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard lock(mutex);
      posts.push_back(q);
      r.status = answer;
    });
    server.Start();
    config().FEEDBACK_URL = server.Url("/feedback");
    config().FEEDBACK_MAIL = "help@quillet.example";
  }

  // Opens the form through the UI and hangs the three controls it works with beneath its own
  // object. Returns null when no form appeared, so callers assert the pointer before using it.
  Feedback* Open() {
    ui().ShowFeedbackDialog();
    Feedback* form = world().FindObjectOfType<Feedback>();
    if (!form) return nullptr;
    engine::SceneObject& o = form->Owner();
    form->feedback = world().CreateObject("Input", &o)->AddComponent<engine::InputField>();
    form->send = world().CreateObject("Send", &o)->AddComponent<engine::Button>();
    form->status = world().CreateObject("Status", &o)->AddComponent<engine::Text>();
    return form;
  }

  std::mutex mutex;
  std::vector<httplib::Request> posts;
  int answer = 200;
  testing_support::LoopbackServer server;  // last: stopped first
};

TEST_F(FeedbackTest, SendPostsTheMessageAndTheMailThenCloses) {
  Feedback* form = Open();
  ASSERT_NE(form, nullptr);
  form->feedback->SetValue("The cat is lovely & so on");
  form->Send();
  EXPECT_FALSE(form->send->interactable);
  ASSERT_TRUE(testing_support::WaitForHttp(world()));
  world().Step();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].get_param_value("message"), Feedback::Message("The cat is lovely & so on", world()));
  EXPECT_EQ(posts[0].get_param_value("mail"), "help@quillet.example");
  EXPECT_NE(posts[0].body.find("message="), std::string::npos);
  EXPECT_LT(posts[0].body.find("message="), posts[0].body.find("&mail="));
  EXPECT_EQ(world().FindObjectOfType<Feedback>(), nullptr);
  const std::string message = Feedback::Message("hi", world());
  // rfind with position 0 can match at the very start alone, so this is a prefix test: the typed
  // text, a blank gap, then the device lines.
  EXPECT_EQ(message.rfind("hi\n\n\nApp Name - Tovik World\nDevice Model - Headless\nDevice Type - Handheld\n", 0), 0u);
  EXPECT_NE(message.find("\nGraphics Memory Size - 1024 MB"), std::string::npos);
}

TEST_F(FeedbackTest, AFailedSendKeepsTheTextAndSaysSo) {
  answer = 500;
  Feedback* form = Open();
  ASSERT_NE(form, nullptr);
  form->feedback->SetValue("keep me");
  form->Send();
  ASSERT_TRUE(testing_support::WaitForHttp(world()));
  world().Step();
  ASSERT_EQ(world().FindObjectOfType<Feedback>(), form);
  EXPECT_EQ(form->feedback->Value(), "keep me");
  EXPECT_TRUE(form->send->interactable);
  EXPECT_EQ(form->status->text, "Your message could not be sent. Please try again.");
  EXPECT_TRUE(LogHas("Feedback not sent"));
}

TEST_F(FeedbackTest, NothingIsSentWithoutTextOrSettingsAndNoFormOffLine) {
  Feedback* form = Open();
  ASSERT_NE(form, nullptr);
  // The first Send has settings but no text, the second has text but no mail address, so each
  // refusal has a single cause. The button stays usable and no request is in flight after both.
  form->Send();
  form->feedback->SetValue("x");
  config().FEEDBACK_MAIL.clear();
  form->Send();
  EXPECT_TRUE(form->send->interactable);
  EXPECT_EQ(world().System<engine::Http>().InFlight(), 0);
  // The old form has to be gone before the off line attempt, or the lookup at the end would find
  // it instead of showing that none opened.
  world().Destroy(&form->Owner());
  world().Step();
  world().System<engine::OutsideServices>().Configure({{"network", {{"online", false}}}});
  ui().ShowFeedbackDialog();
  EXPECT_EQ(world().FindObjectOfType<Feedback>(), nullptr);
}

class ConsentTest : public testing_support::PluginWorldTest {};

TEST_F(ConsentTest, AgreedWhenStoredOrWhenTheConsentServiceAsksItself) {
  struct Case {
    std::string status;
    std::string error;
    bool agreed;
  };
  // No agreement is stored here, so the answer rests on the service: "required" and "obtained"
  // count as agreed, but "required" with an update error does not.
  const std::vector<Case> cases = {
      {"notRequired", "", false}, {"required", "", true}, {"obtained", "", true},
      {"unknown", "", false},     {"required", "network down", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status + " " + c.error);
    world().System<engine::OutsideServices>().Configure(
        {{"consent", {{"status", c.status}, {"updateError", c.error.empty() ? nlohmann::json() : nlohmann::json(c.error)}}}});
    world().System<engine::ConsentService>().RequestConsentInfoUpdate({}, nullptr);
    world().StepSeconds(1);
    EXPECT_EQ(ConsentDialog::IsConsentAgreed(), c.agreed);
  }
}

TEST_F(ConsentTest, AgreeingStoresTheAgreementOnceAndForAll) {
  EXPECT_FALSE(ConsentDialog::IsConsentAgreed());
  ui().showConsentDialog(nullptr);
  auto* dialog = world().FindObjectOfType<ConsentDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->AcceptedTermsAndConditions();  // no action: still stored and closed
  EXPECT_TRUE(world().Prefs().HasKey("CONSENT_AGREEMENT"));
  EXPECT_TRUE(ConsentDialog::IsConsentAgreed());
  // The agreement is already readable before this step; the time is for the dialog to close.
  world().StepSeconds(1.2);
  EXPECT_EQ(world().FindObjectOfType<ConsentDialog>(true), nullptr);
}

}  // namespace
