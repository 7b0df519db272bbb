/*
 * Sends the feedback form to a local HTTP server and checks what is posted and what the screen
 * does with the answer. Send takes the text from the input field, the server's handler records the
 * request and replies with the status in answer, and WaitForHttp plus one world step bring the
 * result back to the form. A 200 or 204 closes the screen; a 500, a 302 or a refused connection
 * keeps it open with the text intact.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progression/FeedbackForm.h"
#include "game/progression/ScreenManager.h"
#include "support/LoopbackServer.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

// The feedback screen open in the registry, posting to a loopback endpoint.
class FeedbackFormTest : public testing_support::PluginWorldTest {
 protected:
  void SetUp() override {
    PluginWorldTest::SetUp();
    server.server.Post("/feedback", [this](const httplib::Request& q, httplib::Response& r) {
      // The handler runs on a server thread, hence the lock. The tests change answer only between
      // requests and read posts only after waiting for the reply.
      std::lock_guard lock(mutex);
      posts.push_back(q);
      r.status = answer;
    });
    // The route is registered before the server starts, and the address is asked for only once it
    // is running.
    server.Start();
    config().FEEDBACK_URL = server.Url("/feedback");
    auto* registry = world().CreateObject("Screens")->AddComponent<ScreenManager>();
    registry->Init(world().CreateObject("Canvas")->AddComponent<engine::Canvas>());
    engine::SceneObject* root = world().CreateObject("Feedback");
    form = root->AddComponent<FeedbackForm>();
    form->feedback = world().CreateObject("Input", root)->AddComponent<engine::InputField>();
    form->send = world().CreateObject("Send", root)->AddComponent<engine::Button>();
    form->status = world().CreateObject("Status", root)->AddComponent<engine::Text>();
    ScreenManager::SetScreen(form);
  }
  void SendAndWait(const std::string& text) {
    form->feedback->SetValue(text);
    form->Send();
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_TRUE(testing_support::WaitForHttp(world()));
    world().Step();
  }

  // The server's handler uses these three, so they are declared ahead of the server and outlive
  // it.
  std::mutex mutex;
  std::vector<httplib::Request> posts;
  int answer = 200;
  FeedbackForm* form = nullptr;
  testing_support::LoopbackServer server;  // last: stopped first
};

TEST_F(FeedbackFormTest, ASendPostsTheOneMessageFieldAndClosesOnceAnswered) {
  // The form is destroyed by the successful send, so its end is observed through a Ref rather than
  // the raw pointer.
  engine::Ref<FeedbackForm> open(form);
  form->feedback->SetValue("The swing is great");
  form->Send();
  form->Send();  // a second press while the first runs sends nothing more
  EXPECT_FALSE(form->send->interactable);
  ASSERT_TRUE(testing_support::WaitForHttp(world()));
  world().Step();
  ASSERT_EQ(posts.size(), 1u);
  // The expected body comes from the same Message function the next test spells out in full, so
  // this check is about the field name and the transport.
  EXPECT_EQ(posts[0].get_param_value("message"), FeedbackForm::Message("The swing is great", world()));
  EXPECT_FALSE(posts[0].has_param("mail"));
  EXPECT_TRUE(LogHas("Form upload complete!"));
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
  EXPECT_FALSE(open);
}

TEST_F(FeedbackFormTest, TheDeviceReportFollowsTheTextLineByLine) {
  EXPECT_EQ(FeedbackForm::Message("hi", world()),
            "hi\n\n\nApp Name - Tovik World\nApp version - 1.0.0\nDevice Model - Headless\nDevice Type - Handheld"
            "\nOperating System - Headless OS\nSystem Memory Size - 4096 MB\nProcessor Type - Generic CPU"
            "\nGraphics Device Name - Software Rasteriser\nGraphics Memory Size - 1024 MB");
}

TEST_F(FeedbackFormTest, AFailedSendSaysSoKeepsTheTextAndLetsThePlayerTryAgain) {
  struct Case {
    const char* name;
    int status;
  };
  // The missing endpoint comes last because it replaces the address, which is restored only after
  // the loop. The failures precede the success, since its log line must not have appeared yet. The
  // 302 shows that a redirect counts as a failure.
  for (const Case c : {Case{"server error", 500}, Case{"redirect", 302}, Case{"no endpoint", 0}}) {
    SCOPED_TRACE(c.name);
    answer = c.status;
    if (c.status == 0) config().FEEDBACK_URL = "http://127.0.0.1:1/feedback";
    SendAndWait("keep me");
    EXPECT_EQ(ScreenManager::CurrentScreen(), form);
    EXPECT_EQ(form->feedback->Value(), "keep me");
    EXPECT_TRUE(form->send->interactable);
    EXPECT_FALSE(form->status->text.empty());
    EXPECT_FALSE(LogHas("Form upload complete!"));
  }
  config().FEEDBACK_URL = server.Url("/feedback");
  // A 204 has no body, so this also shows that success is not tied to a 200.
  answer = 204;
  SendAndWait("keep me");
  EXPECT_TRUE(LogHas("Form upload complete!"));
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
}

TEST_F(FeedbackFormTest, BackClosesTheFormAndALateAnswerIsOnlyLogged) {
  form->feedback->SetValue("late");
  form->Send();
  // The request is still running when the form closes, so its answer must be handled without the
  // form. The log line is the only trace it leaves.
  EXPECT_TRUE(ScreenManager::OnBack());
  ASSERT_TRUE(testing_support::WaitForHttp(world()));
  world().Step();
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
  EXPECT_TRUE(LogHas("Form upload complete!"));
}

}  // namespace
