#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Text.h"
#include "game/services/plugin/ConsentDialog.h"
#include "game/services/plugin/MoreAppsThumb.h"
#include "game/services/plugin/RateUs.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

using QuilletPlugin::UI::Parentalgate::ParentalGateAge;

class ParentalGateTest : public testing_support::PluginWorldTest {
 protected:
  ParentalGateAge* OpenGate() {
    ui().ShowParentalDialog([this](bool passed) { answers.push_back(passed); });
    ParentalGateAge* gate = Gate();
    EXPECT_NE(gate, nullptr);
    return gate;
  }
  std::vector<bool> answers;
};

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
      EXPECT_EQ(Gate()->Input(), 0);
      EXPECT_EQ(GateEvents(), std::vector<std::string>{"Fail"});
      Gate()->Exit();
      world().Step();
      EXPECT_EQ(answers, std::vector<bool>{false});
      EXPECT_EQ(GateEvents(), (std::vector<std::string>{"Fail", "Canceled"}));
    }
  }
}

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
  config().MAKER_HOSTS = {"quillet.example", "play.google.com", "apps.example"};
  struct Caller {
    std::string name;
    std::function<void()> open;
    std::string opened;
  };
  auto consent = [this] {
    engine::SceneObject* o = world().CreateObject("Consent");
    return o->AddComponent<QuilletPlugin::UI::ConsentDemo::ConsentDialog>();
  };
  auto rateUs = [this](int star) {
    engine::SceneObject* o = world().CreateObject("RateUS");
    auto* screen = o->AddComponent<QuilletPlugin::UI::Feedback::RateUs>();
    screen->stars.resize(5);
    screen->Star(star);
    screen->Submit();
  };
  const std::vector<Caller> callers = {
      {"privacy policy", [=] { consent()->OpenPrivacyPolicyLink(); }, config().PRIVACY_POLICY_URL},
      {"terms", [=] { consent()->OpenTermsOfServicesLink(); }, config().TERMS_OF_SERVICE_URL},
      {"rate us, 4 stars", [=] { rateUs(3); }, config().APP_STORE_URL},
      {"rate us, 5 stars", [=] { rateUs(4); }, config().APP_STORE_URL},
      {"cross-promotion strip",
       [this] { plugin().MoreAppsThumb()->OpenLink("https://apps.example/details?id=a"); },
       "https://apps.example/details?id=a" + config().MORE_APP_BANNER_REF},
  };
  for (const Caller& c : callers) {
    for (const bool pass : {false, true}) {
      SCOPED_TRACE(c.name + (pass ? ", passed" : ", left"));
      world().System<engine::AnalyticsService>().Clear();
      const int openedBefore = native().OpenedCount();
      c.open();
      world().Step();
      ASSERT_NE(Gate(), nullptr);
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

TEST_F(ParentalGateTest, TheGateShowsItsLocalizedTexts) {
  engine::SceneObject* templ = world().CreateObject("GateTemplate");
  auto* gate = templ->AddComponent<ParentalGateAge>();
  gate->questionText = world().CreateObject("Q", templ)->AddComponent<engine::Text>();
  gate->subtitleText = world().CreateObject("S", templ)->AddComponent<engine::Text>();
  gate->Init([](bool) {});
  EXPECT_EQ(gate->questionText->text, "Please enter your year of birth");
  EXPECT_EQ(gate->subtitleText->text, "(This information is not stored)");
}

}  // namespace
