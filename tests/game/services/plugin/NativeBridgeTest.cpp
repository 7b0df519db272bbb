#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/services/plugin/NativeBridge.h"
#include "game/services/plugin/WebViewManager.h"
#include "game/services/plugin/WebViewUI.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

using QuilletPlugin::UI::DialogCallback;

class NativeBridgeTest : public testing_support::PluginWorldTest {
 protected:
  std::vector<int> taps;
  std::function<void(int)> Record() {
    return [this](int i) { taps.push_back(i); };
  }
};

// The native side answers with the tapped button's label; the handler gets its index among the
// buttons (the first of equal labels), and a label that is none of them is ignored and logged.
TEST_F(NativeBridgeTest, AnAlertsAnswerIsTheTappedLabelsIndex) {
  struct Case {
    std::vector<std::string> buttons;
    std::string tapped;
    std::vector<int> got;
  };
  const std::vector<Case> cases = {
      {{"Yes", "No"}, "No", {1}},
      {{"Yes", "No"}, "Yes", {0}},
      {{"Same", "Same"}, "Same", {0}},
      {{"Title", "Other"}, "Title", {0}},  // the title's text as a label still counts among the buttons
      {{"Yes", "No"}, "Maybe", {}},
      {{"Yes", "No"}, "Tovik", {}},  // the title itself is no button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    taps.clear();
    ui().showDialog(c.buttons[0] == "Title" ? "Title" : "Tovik", "M", c.buttons, Record());
    const engine::NativeCall* call = native().LastCall("showDialog");
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->args.size(), c.buttons.size() + 2);
    EXPECT_EQ(call->args[1], "M");
    call->callback->onButtonTapped(c.tapped);
    EXPECT_EQ(taps, c.got);
    EXPECT_EQ(LogHas("Button tapped: " + c.tapped), true);
    if (c.got.empty()) {
      EXPECT_TRUE(LogHas("which is none of its buttons; ignored"));
    }
  }
}

// The native plugin calls back on its own thread: game code sees the answer only on the main thread.
TEST_F(NativeBridgeTest, CallbacksFromTheNativeThreadRunOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  int closed = 0;
  ui().showDialog("T", "M", {"Yes", "No"}, [&](int i) {
    ranOn = std::this_thread::get_id();
    taps.push_back(i);
  });
  std::shared_ptr<engine::NativeCallback> dialog = native().LastCall("showDialog")->callback;
  QuilletPlugin::WebView::WebViewManager& browser = *plugin().WebView();
  browser.webView.closeWebView([&closed](int result) { closed = result; });
  std::shared_ptr<engine::NativeCallback> close = native().LastCall("closeBrowserView")->callback;
  std::thread native([&] {
    dialog->onButtonTapped("No");
    close->closeBrowserView(7);
  });
  native.join();
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(closed, 0);
  world().Step();
  EXPECT_EQ(taps, std::vector<int>{1});
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_EQ(closed, 7);
}

// The handles: the activity is handed to the plugin class before its first instance, once per holder.
TEST_F(NativeBridgeTest, EachHolderMakesItsHandlesOnce) {
  ui().showDialog("T", "M", {"Ok"}, Record());
  ui().showDialog("T", "M", {"Ok"}, Record());
  plugin().WebView()->displayWebView();
  plugin().WebView()->closeWebView();
  const auto calls = world().System<engine::OutsideServices>().CallsTo("native");
  std::vector<std::string> names;
  for (const engine::ServiceCall* c : calls) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"setStatic", "getInstance", "showDialog", "showDialog", "setStatic",
                                             "getInstance", "displayWebView", "closeWebView"}));
  EXPECT_FALSE(native().Static("mainActivity").empty());
}

// Answers may come from the outcomes file as well: here the plugin taps "No" a moment later.
TEST_F(NativeBridgeTest, TheOutcomesCanAnswerADialog) {
  world().System<engine::OutsideServices>().Configure(
      {{"native", {{"answers", {{"showDialog", {{"onButtonTapped", "No"}}}}}, {"answerSeconds", 0.5}}}});
  ui().showDialog("T", "M", {"Yes", "No"}, Record());
  world().StepSeconds(0.2);
  EXPECT_TRUE(taps.empty());
  world().StepSeconds(0.5);
  EXPECT_EQ(taps, std::vector<int>{1});
}

// The in-app browser loads only the maker's addresses, behind the parental gate; its redirect runs
// on the main thread only and never leaves the maker's hosts.
TEST_F(NativeBridgeTest, TheBrowserLoadsTheMakersPagesAndRedirectsOnTheMainThread) {
  QuilletPlugin::WebView::WebViewManager& browser = *plugin().WebView();
  browser.loadWebView("https://evil.example/", nullptr, nullptr);
  EXPECT_EQ(native().LastCall("loadWebView"), nullptr);
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_TRUE(LogHas("In-app browser refused"));
  int redirects = 0;
  browser.loadWebView(config().PRIVACY_POLICY_URL,
                      [&redirects](const std::string& url) {
                        ++redirects;
                        return url == "https://quillet.example/away" ? std::string("https://evil.example/") : url + "?app=1";
                      },
                      nullptr);
  EXPECT_EQ(native().LastCall("loadWebView"), nullptr);  // the gate comes first
  TypeYear(ThisYear() - 40);
  const engine::NativeCall* call = native().LastCall("loadWebView");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args, (std::vector<std::string>{config().PRIVACY_POLICY_URL, "0"}));
  EXPECT_EQ(call->callback->redirectURL("https://quillet.example/a"), "https://quillet.example/a?app=1");
  EXPECT_TRUE(LogHas("Redirecting to https://quillet.example/a"));
  std::string offMain;
  std::thread other([&] { offMain = call->callback->redirectURL("https://quillet.example/b"); });
  other.join();
  EXPECT_EQ(offMain, "https://quillet.example/b");
  EXPECT_EQ(redirects, 1);
  EXPECT_EQ(call->callback->redirectURL("https://quillet.example/away"), "");
  EXPECT_TRUE(LogHas("Redirect refused, not an address of the maker: https://evil.example/"));
  std::string offMainAway;
  std::thread away([&] { offMainAway = call->callback->redirectURL("https://evil.example\\.quillet.example/"); });
  away.join();
  EXPECT_EQ(offMainAway, "");
}

// A left gate loads nothing; a mail waits for the gate as a link does.
TEST_F(NativeBridgeTest, TheBrowserAndTheMailWaitForThePassedGate) {
  plugin().WebView()->loadWebView(config().PRIVACY_POLICY_URL, nullptr, nullptr);
  ASSERT_NE(Gate(), nullptr);
  Gate()->Exit();
  world().Step();
  EXPECT_EQ(native().LastCall("loadWebView"), nullptr);
  ui().SendEmail("body", "subject", config().FEEDBACK_MAIL);
  EXPECT_EQ(native().LastCall("sendEmail"), nullptr);
  TypeYear(ThisYear() - 40);
  ASSERT_NE(native().LastCall("sendEmail"), nullptr);
}

// The browser frame: a full-screen panel under "Canvas"; a close asked for is raised in the next frame.
TEST_F(NativeBridgeTest, TheBrowserFrameRaisesItsCloseInItsFrame) {
  world().CreateObject("Canvas")->AddComponent<engine::Canvas>();
  auto* frame = world().CreateObject("Browser")->AddComponent<QuilletPlugin::WebView::WebViewUI>();
  ASSERT_TRUE(frame->webPanel);
  EXPECT_EQ(frame->webPanel->Parent()->Name(), "Canvas");
  EXPECT_FALSE(frame->webPanel->ActiveSelf());
  frame->CreateButtonStrip();
  frame->CreateCloseButton();
  std::vector<bool> closed;
  frame->webViewClosed.Add([&closed](bool status) { closed.push_back(status); });
  frame->OpenWebView();
  EXPECT_TRUE(frame->webPanel->ActiveSelf());
  frame->closeButton->Click();
  EXPECT_TRUE(closed.empty());
  world().Step();
  EXPECT_EQ(closed, std::vector<bool>{true});
  EXPECT_FALSE(frame->webPanel->ActiveSelf());
  EXPECT_FALSE(frame->webViewClose);
}

TEST_F(NativeBridgeTest, EmailAndTheOtherDialogsReachTheNativePlugin) {
  ui().SendEmail("body", "subject", "to@quillet.example");
  TypeYear(ThisYear() - 40);  // a mail leaves behind the parental gate
  const engine::NativeCall* mail = native().LastCall("sendEmail");
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->args, (std::vector<std::string>{"body", "subject", "to@quillet.example"}));
  EXPECT_TRUE(LogHas("sendEmail android ui"));
  std::string answer;
  ui().ui.showConsentUpdateDialog("https://quillet.example/c", "required", [&answer](const std::string& a) { answer = a; });
  native().LastCall("showConsentUpdateDialog")->callback->onButtonTapped("agreed");
  EXPECT_EQ(answer, "agreed");
}

}  // namespace
