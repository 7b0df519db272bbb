/*
 * Plays the consent, parental gate, rate-us, feedback and home strip flows on the shipped content
 * in a running engine world. Each test makes a temporary data folder and boots through StartIn,
 * then finds the live dialogs, presses them through their own methods and steps the world so that
 * routines and callbacks can run. The plugin is reached through PluginManager::Instance(), which
 * is asked for only after a world has started. Two tests put a loopback server in place of the web
 * and change the plugin's Config before the requests go out. A second StartIn on the same folder
 * plays a restart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/NativePlugin.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/ConsentDialog.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/ParentalGateAge.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/progression/ScreenManager.h"
#include "game/services/plugin/Feedback.h"
#include "game/services/plugin/MoreAppsThumb.h"
#include "game/services/plugin/ParentalGate.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/RateUs.h"
#include "game/services/plugin/RateUsDialog.h"
#include "support/LoopbackServer.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using QuilletPlugin::UI::ConsentDemo::ConsentDialog;
using QuilletPlugin::UI::Parentalgate::ParentalGateAge;

// The load is checked with EXPECT because ASSERT needs a function that returns void; after a
// failed load the test carries on and fails further down.
std::unique_ptr<engine::World> StartIn(const std::filesystem::path& data, const std::string& language = "English") {
  auto world = shipped_pack::Start(data);
  // The language goes in before the first scene loads, so texts that the scene looks up while
  // starting already see it.
  world->Device().language = language;
  EXPECT_NE(runner::LoadFirstScene(*world), nullptr);
  world->StepSeconds(1);
  return world;
}

// First start: the consent dialog; once agreed it stays away across restarts, and it outlives the
// change from the first scene to the home screen while it waits.
TEST(Services2RoadTest, TheConsentDialogAsksOnceAndForAll) {
  engine::test::TempFolder data;
  {
    auto world = StartIn(data.Path());
    // Nobody answers the dialog during these seconds, so the scene changes underneath it and the
    // lookup below has to find it in the home screen.
    world->StepSeconds(12);
    EXPECT_EQ(world->ActiveSceneName(), "HomeScreen01");
    auto* dialog = world->FindObjectOfType<ConsentDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->confirm.Get(), nullptr);
    EXPECT_EQ(dialog->confirm->text, "Confirm");
    dialog->AcceptedTermsAndConditions();
    world->StepSeconds(2);
    EXPECT_EQ(world->FindObjectOfType<ConsentDialog>(true), nullptr);
  }
  // The first world was destroyed at the end of the block above, while the folder lives on. This
  // start therefore sees the data as a quit game left it.
  auto again = StartIn(data.Path());
  again->StepSeconds(12);
  EXPECT_TRUE(ConsentDialog::IsConsentAgreed());
  EXPECT_EQ(again->FindObjectOfType<ConsentDialog>(true), nullptr);
}

// The shipped table in the device language, English where the language has no text, the caller's
// default where the table says "####" or has no row.
TEST(Services2RoadTest, TextsShowInTheDeviceLanguageWithEnglishBehind) {
  // Each text has its own expected column because the fallback works text by text, not language by
  // language: German has its own question but shows the subtitle and the terms in English.
  struct Case {
    std::string language;
    std::string question;   // parental_gate_text
    std::string subtitle;   // info_not_stored
    std::string terms;      // terms_of_service
  };
  const std::vector<Case> cases = {
      {"English", "Please enter your year of birth", "(This information is not stored)",
       "Please read our  Terms of Service and Privacy Policy."},
      {"French", "Entre ton année de naissance", "(Cette information n'est pas conservée)",
       "Lis nos conditions d'utilisation et notre politique de confidentialité."},
      {"German", "Bitte gib dein Geburtsjahr ein", "(This information is not stored)",
       "Please read our  Terms of Service and Privacy Policy."},
      {"Japanese", "Please enter your year of birth", "(This information is not stored)",
       "Please read our  Terms of Service and Privacy Policy."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A fresh folder and world for each language keep saved data of one case out of the next.
    engine::test::TempFolder data;
    auto world = StartIn(data.Path(), c.language);
    auto* plugin = QuilletPlugin::Core::PluginManager::Instance();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Localization()->GetText("terms_of_service", "Please read our  Terms of Service and Privacy Policy."),
              c.terms);
    // The gate's answer does not matter here, so the callback is empty. No step follows before the
    // texts are read: they must be in place when the call returns.
    plugin->UI()->ShowParentalDialog([](bool) {});
    auto* gate = world->FindObjectOfType<ParentalGateAge>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->questionText->text, c.question);
    EXPECT_EQ(gate->subtitleText->text, c.subtitle);
    EXPECT_EQ(plugin->Localization()->GetText("no_such_key", "Default"), "Default");
  }
}

// A store link from the shipped game opens only through a passed gate, with the shipped settings.
TEST(Services2RoadTest, TheShippedGateOpensTheTermsOnlyWhenPassed) {
  engine::test::TempFolder data;
  auto world = StartIn(data.Path());
  auto* dialog = world->FindObjectOfType<ConsentDialog>();
  ASSERT_NE(dialog, nullptr);
  auto& native = world->System<engine::NativePlugin>();
  // The link does not open at once: the call puts up a gate, which can be found without a step in
  // between.
  dialog->OpenTermsOfServicesLink();
  auto* gate = world->FindObjectOfType<ParentalGateAge>();
  ASSERT_NE(gate, nullptr);
  gate->Exit();
  // The step gives a wrongly opened link time to show up before the count is read.
  world->StepSeconds(1);
  EXPECT_EQ(native.OpenedCount(), 0);
  dialog->OpenTermsOfServicesLink();
  // The gate is looked up again because the earlier pointer belongs to the one that was left
  // through Exit().
  gate = world->FindObjectOfType<ParentalGateAge>();
  ASSERT_NE(gate, nullptr);
  // Types the birth year 1980. No confirm call follows, so the gate has to judge the year by
  // itself once the digits are in.
  for (int digit : {1, 9, 8, 0}) gate->ButtonPressed(digit);
  world->StepSeconds(12);  // the first scene gives way to the home screen meanwhile
  // Exactly one: the abandoned try added nothing, and the passed gate opened its link a single
  // time.
  EXPECT_EQ(native.OpenedCount(), 1);
  EXPECT_EQ(native.LastOpened(), QuilletPlugin::Core::PluginManager::Instance()->Config().TERMS_OF_SERVICE_URL);
}

// The shipped rate-us screen: four stars open the store page only behind a passed gate; two stars
// open the shipped feedback form, whose POST carries the message and the maker's address.
TEST(Services2RoadTest, TheShippedRateUsScreenAndFeedbackForm) {
  engine::test::TempFolder data;
  // Guards the posted fields, since the handler runs on a thread of the server while the test
  // reads them on its own.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> posted;
  // Declared after the mutex and the list that its handler refers to, so it is destroyed before
  // them.
  testing_support::LoopbackServer server;
  server.server.Post("/feedback", [&](const httplib::Request& q, httplib::Response& r) {
    std::lock_guard lock(mutex);
    for (const auto& [k, v] : q.params) posted.emplace_back(k, v);
    r.set_content("ok", "text/plain");
  });
  server.Start();
  auto world = StartIn(data.Path());
  auto* plugin = QuilletPlugin::Core::PluginManager::Instance();
  ASSERT_NE(plugin, nullptr);
  // Must be set before the form sends, or the POST would go to the address in the shipped
  // settings.
  plugin->Config().FEEDBACK_URL = server.Url("/feedback");
  auto& native = world->System<engine::NativePlugin>();
  // Both ratings run in one world, so the second pass also shows that the screen opens again. Only
  // the first high rating can find OpenedCount() at 0; another one added to this list would fail
  // there.
  for (const int stars : {4, 2}) {
    SCOPED_TRACE(stars);
    std::vector<bool> answers;
    // A list rather than a single flag, so that a callback which fires twice, or not at all, fails
    // the comparison below.
    plugin->UI()->ShowRateUsWithFeedback([&answers](bool rated) { answers.push_back(rated); });
    // The cast gives null when some other screen is on top, which the next check reports.
    auto* screen = dynamic_cast<QuilletPlugin::UI::Feedback::RateUs*>(ScreenManager::CurrentScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->stars.size(), 5u);
    EXPECT_FALSE(screen->submit->interactable);
    // Star() counts from zero: four stars press index 3, two stars press index 1.
    screen->Star(stars - 1);
    EXPECT_TRUE(screen->submit->interactable);
    screen->Submit();
    world->Step();
    // Expects one answer, true for 4 and false for 2. With four stars it arrives while the gate is
    // still unanswered, so the callback reports the rating and not whether the store page opened.
    EXPECT_EQ(answers, std::vector<bool>{stars >= 4});
    if (stars >= 4) {
      EXPECT_EQ(native.OpenedCount(), 0);
      auto* gate = world->FindObjectOfType<ParentalGateAge>();
      ASSERT_NE(gate, nullptr);
      for (int digit : {1, 9, 8, 0}) gate->ButtonPressed(digit);
      world->StepSeconds(2);
      EXPECT_EQ(native.LastOpened(), plugin->Config().APP_STORE_URL);
    } else {
      auto* form = world->FindObjectOfType<QuilletPlugin::UI::Feedback::Feedback>();
      ASSERT_NE(form, nullptr);
      ASSERT_NE(form->feedback.Get(), nullptr);
      form->feedback->SetValue("The cat is lovely");
      form->Send();
      ASSERT_TRUE(testing_support::WaitForHttp(*world));
      // The reply has arrived by now; one more step lets the form act on it and close.
      world->Step();
      EXPECT_EQ(world->FindObjectOfType<QuilletPlugin::UI::Feedback::Feedback>(), nullptr);
      std::lock_guard lock(mutex);
      // A map keeps the first value of a repeated key, so the size of 2 counts different field
      // names, not posted pairs.
      std::map<std::string, std::string> fields(posted.begin(), posted.end());
      ASSERT_EQ(fields.size(), 2u);
      // Only the start is compared: the typed text, the blank lines and the first label. What
      // follows the label is left open.
      EXPECT_TRUE(fields["message"].starts_with("The cat is lovely\n\n\nApp Name - "));
      EXPECT_EQ(fields["mail"], plugin->Config().FEEDBACK_MAIL);
    }
  }
}

// The shipped digit gate and simple rate-us dialog, opened from their templates.
TEST(Services2RoadTest, TheShippedDigitGateAndRateUsDialog) {
  engine::test::TempFolder data;
  auto world = StartIn(data.Path());
  auto* plugin = QuilletPlugin::Core::PluginManager::Instance();
  ASSERT_NE(plugin->Resources(), nullptr);
  ASSERT_NE(plugin->Resources()->ParentalGate.Get(), nullptr);
  engine::SceneObject* gateObject = world->Instantiate(*plugin->Resources()->ParentalGate);
  gateObject->SetActive(true);
  auto* gate = gateObject->GetComponent<QuilletPlugin::UI::Parentalgate::ParentalGate>();
  ASSERT_NE(gate, nullptr);
  std::vector<bool> passed;
  // Set before the first step and before a key is pressed, so no answer can come before there is
  // someone to hear it.
  gate->handler = [&passed](bool p) { passed.push_back(p); };
  world->Step();
  ASSERT_NE(gate->questionText.Get(), nullptr);
  EXPECT_EQ(gate->questionText->text, gate->question);
  // Finds the keys by their object names and clicks the buttons themselves, so the link from
  // button to gate is tested too. The age gate tests call ButtonPressed() directly and skip that
  // part.
  for (const std::string key : {"1", "2"}) gateObject->transform().Find(key)->Owner().GetComponent<engine::Button>()->Click();
  world->StepSeconds(2);
  EXPECT_EQ(passed, std::vector<bool>{true});

  std::vector<bool> rate;
  plugin->UI()->ShowRateUsDialog([&rate](bool r) { rate.push_back(r); });
  auto* dialog = world->FindObjectOfType<QuilletPlugin::UI::RateUs::RateUsDialog>();
  ASSERT_NE(dialog, nullptr);
  world->StepSeconds(2);
  engine::SceneObject* rateNow = world->FindByName("RateNow");
  ASSERT_NE(rateNow, nullptr);
  rateNow->GetComponent<engine::Button>()->Click();
  world->Step();
  EXPECT_EQ(rate, std::vector<bool>{true});
}

// The home screen's strip fills from the maker's web storage (a loopback server here), its images
// cached in "MoreApps/ThumbsCache", and from the cache once the server is gone.
TEST(Services2RoadTest, TheHomeScreenStripFillsFromTheStorageThenFromTheCache) {
  engine::test::TempFolder data;
  // The handlers take the image and the list by reference because both get their content only
  // after the handlers are registered: the image needs a world, the list needs the server's
  // address.
  std::vector<uint8_t> png;
  testing_support::LoopbackServer server;
  std::string list;
  server.server.Get("/version.txt", [](const httplib::Request&, httplib::Response& r) { r.set_content("7", "text/plain"); });
  server.server.Get("/thumbs.xml", [&list](const httplib::Request&, httplib::Response& r) { r.set_content(list, "text/xml"); });
  server.server.Get("/img/(.+)", [&png](const httplib::Request&, httplib::Response& r) {
    r.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  server.Start();
  list = "<LOAD><Icon><Bottom Imagelink=\"" + server.Url("/img/a.png") +
         "\" ImageClicklink=\"https://play.google.com/store/apps/details?id=a\"/><Bottom Imagelink=\"" +
         server.Url("/img/b.png") + "\" ImageClicklink=\"https://play.google.com/store/apps/details?id=b\"/></Icon></LOAD>";
  // Returns the number of children in the strip. A missing menu gives 0 and a missing strip or
  // content gives -1, neither of which can pass for the expected 2.
  auto fill = [&](engine::World& world) {
    auto* plugin = QuilletPlugin::Core::PluginManager::Instance();
    plugin->Config().STORAGE_URL = server.Url("/");
    plugin->Config().VERSION_URL = "version.txt";
    plugin->Config().XML_URL = "thumbs.xml";
    // The three settings above must be in place before these seconds pass, because the home screen
    // appears during them and starts filling its strip at once.
    world.StepSeconds(12);
    EXPECT_EQ(world.ActiveSceneName(), "HomeScreen01");
    engine::SceneObject* menu = world.FindByName("HomeMenu");
    EXPECT_NE(menu, nullptr);
    if (!menu) return 0;
    engine::Transform* stripT = menu->transform().Find("MoreAppsStrip");
    engine::Transform* contentT = menu->transform().Find("MoreAppsStrip/Content");
    if (!stripT || !contentT) return -1;
    engine::SceneObject* strip = &stripT->Owner();
    engine::SceneObject* content = &contentT->Owner();
    // The home screen fills its strip itself on its first frame.
    auto& thumbs = *plugin->MoreAppsThumb();
    // The downloads run in real time, which stepping the world does not speed up, so the loop
    // sleeps between steps and gives up after 10 real seconds. Running out of time is no failure
    // in itself; the checks after the loop decide.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (world.Routines().IsRunning(thumbs.moreAppsRoutine) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      world.Step();
    }
    EXPECT_TRUE(strip->ActiveSelf());
    return content->transform().ChildCount();
  };
  {
    auto world = StartIn(data.Path());
    // Filled before fill() points the plugin at the server, so no image request can be answered
    // with empty data.
    png = engine::Texture2D::Create(*world, 4, 3)->EncodeToPNG();
    EXPECT_EQ(fill(*world), 2);
    // The cached file takes the last part of the image link as its name: "/img/a.png" becomes
    // "a.png".
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "MoreApps" / "ThumbsCache" / "a.png"));
  }
  server.server.stop();
  auto again = StartIn(data.Path());
  // The same settings now point at a stopped server, so both thumbs have to come from what the
  // first run stored.
  EXPECT_EQ(fill(*again), 2);
}

}  // namespace
