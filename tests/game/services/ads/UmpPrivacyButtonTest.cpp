#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/services/ConsentService.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Button.h"
#include "game/services/ads/UmpPrivacyButton.h"
#include "support/TestWorld.h"

namespace {

// The privacy-options button after the consent update: hidden where no options are required; else
// a click opens the form, and after it the button stays exactly while they are still required.
class UmpPrivacyButtonTest : public testing_support::WorldTest {
 protected:
  UmpPrivacyButton* Settle(const char* privacy) {
    services().Configure({{"consent", {{"privacyOptions", privacy}, {"updateSeconds", 0}}}});
    world().System<engine::ConsentService>().RequestConsentInfoUpdate({}, nullptr);
    world().Step();
    engine::SceneObject* object = world().CreateObject("PrivacyOptions");
    object->AddComponent<engine::Button>();
    auto* button = object->AddComponent<UmpPrivacyButton>();
    world().Step();
    return button;
  }
  engine::OutsideServices& services() { return world().System<engine::OutsideServices>(); }
};

TEST_F(UmpPrivacyButtonTest, HiddenWhereNoPrivacyOptionsAreRequired) {
  UmpPrivacyButton* button = Settle("notRequired");
  EXPECT_FALSE(button->Owner().ActiveSelf());
  EXPECT_TRUE(services().CallsTo("consent", "showPrivacyOptionsForm").empty());
}

TEST_F(UmpPrivacyButtonTest, AClickOpensTheFormAndTheButtonFollowsTheRequirement) {
  UmpPrivacyButton* button = Settle("required");
  ASSERT_TRUE(button->Owner().ActiveSelf());
  ASSERT_NE(button->privacyButton.Get(), nullptr);
  ASSERT_TRUE(button->privacyButton->Click());
  world().Step();
  EXPECT_EQ(services().CallsTo("consent", "showPrivacyOptionsForm").size(), 1u);
  EXPECT_TRUE(LogHas("Showing privacy options form using button."));
  EXPECT_TRUE(button->Owner().ActiveSelf());
  EXPECT_TRUE(button->privacyButton->interactable);

  // The requirement has gone by the next form: the button hides itself.
  services().Configure({{"consent", {{"privacyOptions", "notRequired"}, {"updateSeconds", 0}}}});
  world().System<engine::ConsentService>().RequestConsentInfoUpdate({}, nullptr);
  world().Step();
  button->ShowPrivacyOptionsForm();
  world().StepFrames(3);
  EXPECT_FALSE(button->Owner().ActiveSelf());
  EXPECT_FALSE(button->privacyButton->interactable);
}

}  // namespace
