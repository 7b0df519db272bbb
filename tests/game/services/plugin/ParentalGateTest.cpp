/*
 * Checks the two parental gates, one asking for a year of birth and one for typed digits, and that
 * outbound links open only once the year gate is passed. A test opens a gate through the UI
 * manager or builds one on a scene object, presses its keys and steps the world so that the check
 * can finish. It then reads the handler's answers, the "Parental_Gate" events or the native
 * plugin's count of opened links. Events and that count build up within a test, so loops clear the
 * events they read and compare the count with a reading taken beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/ui/Text.h"
#include "game/services/plugin/ConsentDialog.h"
#include "game/services/plugin/MoreAppsThumb.h"
#include "game/services/plugin/MoreAppsVideo.h"
#include "game/services/plugin/ParentalGate.h"
#include "game/services/plugin/RateUs.h"
#include "game/services/plugin/URLRedirect.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

using QuilletPlugin::UI::Parentalgate::ParentalGateAge;

class ParentalGateTest : public testing_support::PluginWorldTest {
 protected:
  // The handler appends to answers, so an empty list means the gate is still waiting. EXPECT_NE
  // stands here because a gtest ASSERT cannot be used in a function that returns a value.
  ParentalGateAge* OpenGate() {
    ui().ShowParentalDialog([this](bool passed) { answers.push_back(passed); });
    ParentalGateAge* gate = Gate();
    EXPECT_NE(gate, nullptr);
    return gate;
  }
  std::vector<bool> answers;
};

// Both bounds are inclusive, and ages are turned into years by the world's clock. If that clock
// says 2025, age 18 types 2007 and passes, 17 types 2008 and fails, and -3 types 2028, a year
// still to come, which fails too.
TEST_F(ParentalGateTest, AgesAtTheBoundsPassAndOneYearBeyondFails) {
  struct Case {
    int age;
    bool passes;
  };
  const std::vector<Case> cases = {{18, true}, {100, true}, {17, false}, {101, false}, {40, true}, {-3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    answers.clear();
    world().System<engine::AnalyticsService>().Clear();
    ParentalGateAge* gate = OpenGate();
    // The bounds are set on the open gate before any key is pressed, so the cases do not depend on
    // its defaults.
    gate->lowestAge = 18;
    gate->highestAge = 100;
    TypeYear(ThisYear() - c.age);
    if (c.passes) {
      EXPECT_EQ(answers, std::vector<bool>{true});
      EXPECT_EQ(Gate(), nullptr);
      EXPECT_EQ(GateEvents(), std::vector<std::string>{"Pass"});
    } else {
      EXPECT_TRUE(answers.empty());  // a wrong year waits for the next attempt
      ASSERT_NE(Gate(), nullptr);
      // The failed entry has been cleared, so the next attempt starts from an empty number.
      EXPECT_EQ(Gate()->Input(), 0);
      EXPECT_EQ(GateEvents(), std::vector<std::string>{"Fail"});
      Gate()->Exit();
      world().Step();
      EXPECT_EQ(answers, std::vector<bool>{false});
      // Leaving after a wrong year adds its own event and does not replace the "Fail".
      EXPECT_EQ(GateEvents(), (std::vector<std::string>{"Fail", "Canceled"}));
    }
  }
}

// The key -1 takes off the last digit: 1, 9, 8 gives 198, -1 leaves 19, then 8 and 0 make 1980.
// The fourth digit starts the check, and as the test never steps the world, that check is still
// running when the later keys arrive.
TEST_F(ParentalGateTest, KeysBuildTheNumberUntilTheCheckStarts) {
  ParentalGateAge* gate = OpenGate();
  gate->ButtonPressed(0);
  EXPECT_EQ(gate->Input(), 0);  // a 0 first shows nothing
  gate->ButtonPressed(-1);
  EXPECT_EQ(gate->Input(), 0);
  for (int d : {1, 9, 8}) gate->ButtonPressed(d);
  gate->ButtonPressed(-1);
  EXPECT_EQ(gate->Input(), 19);
  for (int d : {8, 0}) gate->ButtonPressed(d);
  EXPECT_EQ(gate->Input(), 1980);
  EXPECT_TRUE(gate->Checking());
  gate->ButtonPressed(5);
  gate->ButtonPressed(-1);
  EXPECT_EQ(gate->Input(), 1980);  // ignored while the check runs
  gate->ButtonPressed(42);         // no such key
  EXPECT_EQ(gate->Input(), 1980);
}

// Every outbound link of the game: the gate comes first; a left gate opens nothing; a passed gate
// opens the maker's page. "Parental_Gate" is sent either way.
TEST_F(ParentalGateTest, EveryLinkWaitsForThePassedGate) {
  // The strip and the video below lead to apps.example; a link to a host outside this list would
  // be refused even after a passed gate.
  config().MAKER_HOSTS = {"quillet.example", "play.google.com", "apps.example"};
  struct Caller {
    std::string name;
    std::function<void()> open;
    std::string opened;
  };
  // Both helpers build a new object on each call, since every caller's open runs twice, once for a
  // left gate and once for a passed one.
  auto consent = [this] {
    engine::SceneObject* o = world().CreateObject("Consent");
    return o->AddComponent<QuilletPlugin::UI::ConsentDemo::ConsentDialog>();
  };
  // The star is a zero-based index, so 3 means four stars and 4 means five.
  auto rateUs = [this](int star) {
    engine::SceneObject* o = world().CreateObject("RateUS");
    auto* screen = o->AddComponent<QuilletPlugin::UI::Feedback::RateUs>();
    screen->stars.resize(5);
    screen->Star(star);
    screen->Submit();
  };
  // The last field is the exact address that must open. The strip appends MORE_APP_BANNER_REF to
  // its link, while the video's link opens with its own query unchanged.
  const std::vector<Caller> callers = {
      {"privacy policy", [=] { consent()->OpenPrivacyPolicyLink(); }, config().PRIVACY_POLICY_URL},
      {"terms", [=] { consent()->OpenTermsOfServicesLink(); }, config().TERMS_OF_SERVICE_URL},
      {"rate us, 4 stars", [=] { rateUs(3); }, config().APP_STORE_URL},
      {"rate us, 5 stars", [=] { rateUs(4); }, config().APP_STORE_URL},
      {"cross-promotion strip",
       [this] { plugin().MoreAppsThumb()->OpenLink("https://apps.example/details?id=a"); },
       "https://apps.example/details?id=a" + config().MORE_APP_BANNER_REF},
      {"promotion video",
       [this] {
         auto* video = world().CreateObject("Video")->AddComponent<QuilletPlugin::MoreApps::MoreAppsVideo>();
         video->urls = {{"App", "http://v/1.mp4", "https://apps.example/v?id=1&referrer=x"}};
         // Index 0 picks the only entry of urls, whose third field is the link.
         video->currentPlaying = 0;
         video->OnPointerClick({});
       },
       "https://apps.example/v?id=1&referrer=x"},
      {"sibling app object",
       [this] {
         auto* promo = world().CreateObject("Promo")->AddComponent<URLRedirect>();
         promo->Init();
         EXPECT_EQ(promo->OnPointerDown({0, 0}, 0), nullptr);  // never picked up
         EXPECT_TRUE(promo->OnTap({0, 0}, 0));
       },
       config().SIBLING_APP_URL},
  };
  for (const Caller& c : callers) {
    for (const bool pass : {false, true}) {
      SCOPED_TRACE(c.name + (pass ? ", passed" : ", left"));
      world().System<engine::AnalyticsService>().Clear();
      const int openedBefore = native().OpenedCount();
      c.open();
      world().Step();
      ASSERT_NE(Gate(), nullptr);
      // The gate is up but unanswered, and nothing may have opened yet.
      EXPECT_EQ(native().OpenedCount(), openedBefore);
      if (pass) {
        TypeYear(ThisYear() - 40);
        EXPECT_EQ(native().OpenedCount(), openedBefore + 1);
        EXPECT_EQ(native().LastOpened(), c.opened);
        EXPECT_EQ(GateEvents(), std::vector<std::string>{"Pass"});
      } else {
        Gate()->Exit();
        world().Step();
        EXPECT_EQ(native().OpenedCount(), openedBefore);
        EXPECT_EQ(GateEvents(), std::vector<std::string>{"Canceled"});
      }
      // Either outcome must close the gate, or Gate() could find the old one in the next round.
      EXPECT_EQ(Gate(), nullptr);
    }
  }
}

TEST_F(ParentalGateTest, OnlyTheMakersWebAddressesOpen) {
  const std::vector<std::pair<std::string, bool>> links = {
      {"https://www.quillet.example/privacy", true}, {"http://quillet.example/x", true},
      {"https://play.google.com/store/apps/details?id=x", true}, {"https://quillet.example.evil.com/", false},
      {"https://evilquillet.example/", false},         {"javascript:alert(1)", false},
      {"market://details?id=x", false},                {"file:///etc/passwd", false},
      {"intent://quillet.example/#Intent;end", false}, {"", false},
      // Browsers read "\\" as "/": the host is evil.example, whatever follows.
      {"https://evil.example\\.play.google.com/store", false}, {"https://evil.example\\@quillet.example/", false},
      {"https://evil.example%2f.quillet.example/", false},     {"https://evil_example.quillet.example/", false},
      {"https://evil example.quillet.example/", false},       {"https://evil.example;.quillet.example/", false},
      {"https://[::1].quillet.example/", false},              {"https://WWW.Quillet.Example/ok", true},
  };
  for (const auto& [url, opens] : links) {
    SCOPED_TRACE(url);
    const int before = native().OpenedCount();
    ui().OpenLinkAfterGate(url);
    TypeYear(ThisYear() - 40);
    EXPECT_EQ(native().OpenedCount(), before + (opens ? 1 : 0));
    EXPECT_EQ(LogHas("Link refused, not an address of the maker: " + url), !opens);
  }
}

// The digit gate with its keys wired by name: typing waits until the answer's length, a wrong answer
// shakes, clears and waits again, a right one passes; each outcome sends one event.
TEST_F(ParentalGateTest, TheDigitGateChecksOnceTheAnswersLengthIsTyped) {
  using QuilletPlugin::UI::Parentalgate::ParentalGate;
  // The field shownAfter is compared only in cases that end without an answer, where the gate is
  // still open.
  struct Case {
    std::string answer;
    std::vector<std::string> keys;
    std::vector<std::string> events;
    std::vector<bool> answers;
    std::string shownAfter;
  };
  // In the fourth case "13" reaches the answer's two digits, fails and is cleared, then "12"
  // passes. That gives two events but a single answer, because a failed attempt does not call the
  // handler.
  const std::vector<Case> cases = {
      {"12", {"1"}, {}, {}, "1"},
      {"12", {"1", "2"}, {"Pass"}, {true}, ""},
      {"12", {"1", "3"}, {"Fail"}, {}, ""},
      {"12", {"1", "3", "1", "2"}, {"Fail", "Pass"}, {true}, ""},
      {"", {"7"}, {"Fail"}, {}, ""},  // an empty answer never passes
      {"12", {"1", "x", "2"}, {"Pass"}, {true}, ""},  // a key that is no digit is ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer + " after " + std::to_string(c.keys.size()) + " keys");
    world().System<engine::AnalyticsService>().Clear();
    engine::SceneObject* root = world().CreateObject("ParentalGate");
    auto* gate = root->AddComponent<ParentalGate>();
    gate->answer = c.answer;
    gate->question = "What is 3 x 4?";
    engine::SceneObject* question = world().CreateObject("Question", root);
    auto* questionLabel = question->AddComponent<engine::Text>();
    question->AddComponent<QuilletPlugin::UI::Parentalgate::QuestionText>();
    engine::SceneObject* typed = world().CreateObject("Answer", root);
    auto* typedLabel = typed->AddComponent<engine::Text>();
    typed->AddComponent<QuilletPlugin::UI::Parentalgate::AnswerText>();
    std::map<std::string, QuilletPlugin::UI::Parentalgate::PGButton*> keys;
    // The object's name is all that tells these keys apart, so the button named "x" stands for a
    // key without a digit.
    for (const char* digit : {"1", "2", "3", "7", "x"})
      keys[digit] = world().CreateObject(digit, root)->AddComponent<QuilletPlugin::UI::Parentalgate::PGButton>();
    std::vector<bool> got;
    gate->handler = [&got](bool passed) { got.push_back(passed); };
    // One step lets the components start before the question's label is read and keys are pressed.
    world().Step();
    EXPECT_EQ(questionLabel->text, "What is 3 x 4?");
    for (const std::string& key : c.keys) {
      keys[key]->Pressed();
      world().StepSeconds(2.5);  // past the check and the shake
    }
    EXPECT_EQ(GateEvents(), c.events);
    EXPECT_EQ(got, c.answers);
    // Without an answer the gate is still waiting, so leaving it must answer false exactly once.
    if (c.answers.empty()) {
      EXPECT_EQ(typedLabel->text, c.shownAfter);
      gate->Exit();
      world().Step();
      EXPECT_EQ(got, std::vector<bool>{false});
      EXPECT_EQ(GateEvents().back(), "Canceled");
    }
    EXPECT_EQ(world().FindObjectOfType<ParentalGate>(), nullptr);
  }
}

// A one-digit answer makes the first key start the check. The second key would be the right
// answer, so accepting it would show in typed; after the wait the failed "2" is cleared and the
// check is over.
TEST_F(ParentalGateTest, TheDigitGateIgnoresKeysWhileItChecks) {
  using QuilletPlugin::UI::Parentalgate::ParentalGate;
  auto* gate = world().CreateObject("ParentalGate")->AddComponent<ParentalGate>();
  gate->answer = "1";
  gate->handler = [](bool) {};
  gate->ButtonPressed("2");
  EXPECT_TRUE(gate->Checking());
  gate->ButtonPressed("1");
  EXPECT_EQ(gate->typed, "2");
  world().StepSeconds(2.5);
  EXPECT_FALSE(gate->Checking());
  EXPECT_EQ(gate->typed, "");
}

TEST_F(ParentalGateTest, TheGateShowsItsLocalizedTexts) {
  engine::SceneObject* templ = world().CreateObject("GateTemplate");
  auto* gate = templ->AddComponent<ParentalGateAge>();
  gate->questionText = world().CreateObject("Q", templ)->AddComponent<engine::Text>();
  gate->subtitleText = world().CreateObject("S", templ)->AddComponent<engine::Text>();
  // Init writes the texts into the labels, so both labels have to be assigned before it is called.
  gate->Init([](bool) {});
  EXPECT_EQ(gate->questionText->text, "Please enter your year of birth");
  EXPECT_EQ(gate->subtitleText->text, "(This information is not stored)");
}

}  // namespace
