/*
 * Checks the rate-us dialog in two ways: its easing curve as a plain calculation, and its life
 * from opening through the plugin's UI manager to a choice. The fixture builds an inactive
 * template for the resources to point to, then starts the plugin with them. Each pass opens a
 * dialog, lets it scale in, chooses twice, and expects one answer, one analytics event and no
 * dialog left.
 */
#include "game/services/plugin/RateUsDialog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/services/NativePlugin.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/UIManager.h"
#include "support/TestWorld.h"

namespace {

using QuilletPlugin::UI::RateUs::RateUsDialog;

// The plugin started with resources that hold a rate-us dialog template: a panel and two captions.
class RateUsDialogTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::SceneObject* shell = world().CreateObject("Shell");
    shell->SetActive(false);  // the content sets the fields before the components wake
    auto* resources = shell->AddComponent<QuilletPlugin::PluginResources>();
    engine::SceneObject* templ = world().CreateObject("RateUsDialog", shell);
    templ->AddComponent<RateUsDialog>()->rateUsDialog = templ;
    world().CreateObject("Ok", templ)->AddComponent<engine::Text>();
    world().CreateObject("Later", templ)->AddComponent<engine::Text>();
    resources->RateUsDialog = templ;
    shell->SetActive(true);
    world().Step();
    QuilletPlugin::Core::PluginManager::Init(nullptr, resources, resources);
  }
};

TEST(RateUsDialogEase, EaseOutElasticStartsAndEndsOnItsBoundsAndOvershoots) {
  EXPECT_FLOAT_EQ(RateUsDialog::EaseOutElastic(0.5f, 1, 0), 0.5f);
  EXPECT_FLOAT_EQ(RateUsDialog::EaseOutElastic(0.5f, 1, 1), 1);
  // Elastic ease-out: past the end early on, settling towards it.
  EXPECT_GT(RateUsDialog::EaseOutElastic(0.5f, 1, 0.15f), 1);
  // By 0.9 the decay 2^-9, about 0.002, times the range 0.5 leaves about 0.001, inside the
  // tolerance.
  EXPECT_NEAR(RateUsDialog::EaseOutElastic(0.5f, 1, 0.9f), 1, 0.01f);
  EXPECT_NEAR(RateUsDialog::EaseOutElastic(0, 2, 0.075f), 2, 1e-5f);  // a quarter period in: on the end
  // At 0.15 the decay is 2^(-10 * 0.15) = 2^-1.5, about 0.354, so a range of 2 peaks near 2.707.
  EXPECT_NEAR(RateUsDialog::EaseOutElastic(0, 2, 0.15f), 2 * std::pow(2.f, -1.5f) + 2, 1e-5f);  // the first peak
}

TEST_F(RateUsDialogTest, TheTemplateRestsAndEachCopyAnswersOnceSendsItsChoiceAndCloses) {
  EXPECT_FALSE(world().FindByName("RateUsDialog"));  // the template rests inactive
  for (const bool rateNow : {false, true}) {
    SCOPED_TRACE(rateNow ? "Rate Now" : "Later");
    // Both passes share one world, so without this the second would also count the first's event.
    world().System<engine::AnalyticsService>().Clear();
    std::vector<bool> answers;
    QuilletPlugin::Core::PluginManager::Instance()->UI()->ShowRateUsDialog(
        [&answers](bool rate) { answers.push_back(rate); });
    std::vector<RateUsDialog*> open = world().FindObjectsOfType<RateUsDialog>();
    // The template carries the component too, so a count of one also shows that inactive objects
    // are skipped.
    ASSERT_EQ(open.size(), 1u);
    RateUsDialog* dialog = open.front();
    std::vector<engine::Text*> captions = dialog->Owner().GetComponentsInChildren<engine::Text>();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->text, "Ok");
    EXPECT_EQ(captions[1]->text, "Later");
    // Three frames at 60 fps are 0.05 s, early enough to catch the scale in motion; the later 60
    // bring the total to 1.05 s.
    world().StepFrames(3);
    EXPECT_NE(dialog->Owner().transform().LocalScale().x, 1.f);  // coming in
    world().StepFrames(60);
    EXPECT_FLOAT_EQ(dialog->Owner().transform().LocalScale().x, 1.f);
    rateNow ? dialog->RateNow() : dialog->Later();
    // The repeat comes before the next step and must add neither a second answer nor a second
    // event.
    rateNow ? dialog->RateNow() : dialog->Later();
    world().Step();
    EXPECT_EQ(answers, std::vector<bool>{rateNow});
    auto events = world().System<engine::AnalyticsService>().EventsNamed("Rate_Us");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0]->params.at(0).value), rateNow ? "Rate Now" : "Later");
    EXPECT_TRUE(world().FindObjectsOfType<RateUsDialog>().empty());
    EXPECT_EQ(world().System<engine::NativePlugin>().OpenedCount(), 0);  // the dialog opens nothing itself
  }
}

}  // namespace
