#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/services/ConsentService.h"
#include "engine/services/OutsideServices.h"
#include "game/services/ads/AdsHandler.h"
#include "support/TestWorld.h"

namespace {

// The start-up roads where the device's report, the probe and the 3 s decision cross: whichever way
// they cross, the consent service is asked once, before the ad network starts, and the consent phase
// ends once.
class AdsHandlerStart : public testing_support::WorldTest {};

TEST_F(AdsHandlerStart, CrossingRoadsAskForConsentOnceAndEndTheConsentPhaseOnce) {
  struct Case {
    const char* name;
    nlohmann::json network;
    bool adsStarted;
  };
  const Case cases[] = {
      {"reported and quick", {{"online", true}}, true},
      {"not reported, quick probe", {{"online", true}, {"reportsNetwork", false}, {"probeSeconds", 0.5}}, true},
      {"reported, probe slower than 3 s", {{"online", true}, {"probeSeconds", 4}}, true},
      {"off line, back after 5 s", {{"online", false}, {"backAfterSeconds", 5}}, true},
      {"off line throughout", {{"online", false}}, false},
  };
  for (const Case& c : cases) {
    engine::World world(Options());
    auto& services = world.System<engine::OutsideServices>();
    services.Configure({{"network", c.network}});
    int raised = 0;
    AdsHandler::OnConsentStatusSet().Add([&raised] { ++raised; });
    auto* ads = world.CreateObject("Ads")->AddComponent<AdsHandler>();
    world.StepSeconds(30);
    EXPECT_EQ(raised, 1) << c.name;
    EXPECT_EQ(ads->AdsStarted(), c.adsStarted) << c.name;
    const auto consent = services.CallsTo("consent", "requestConsentInfoUpdate");
    EXPECT_EQ(consent.size(), c.adsStarted ? 1u : 0u) << c.name;
    const auto starts = services.CallsTo("adNetwork", "initialize");
    ASSERT_EQ(starts.size(), c.adsStarted ? 1u : 0u) << c.name;
    if (c.adsStarted) {
      EXPECT_LT(consent[0]->time, starts[0]->time) << c.name;
    }
  }
}

// The status changes while the consent form loads (another update answered first): the form is
// not shown, and the phase still ends, once, as the new status says.
TEST_F(AdsHandlerStart, AStatusChangedWhileTheFormLoadsStillEndsTheConsentPhase) {
  engine::World world(Options());
  auto& services = world.System<engine::OutsideServices>();
  services.Configure({{"network", {{"online", true}}}, {"consent", {{"status", "required"}, {"updateSeconds", 0.5}}}});
  int raised = 0;
  AdsHandler::OnConsentStatusSet().Add([&raised] { ++raised; });
  auto* ads = world.CreateObject("Ads")->AddComponent<AdsHandler>();
  for (int i = 0; i < 60 * 30 && services.CallsTo("consent", "loadForm").empty(); ++i) world.Step();
  ASSERT_EQ(services.CallsTo("consent", "loadForm").size(), 1u);
  services.Configure({{"network", {{"online", true}}},
                      {"consent", {{"status", "obtained"}, {"formAvailable", true}, {"updateSeconds", 0.1}}}});
  world.System<engine::ConsentService>().RequestConsentInfoUpdate({}, nullptr);
  world.StepSeconds(5);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(ads->ConsentPhaseEnded());
  EXPECT_TRUE(ads->AdsStarted());
  EXPECT_TRUE(services.CallsTo("consent", "showForm").empty());
}

// A second handler removes itself; the first one's start-up runs alone.
TEST_F(AdsHandlerStart, ASecondHandlerRemovesItselfAndTheFirstStartsOnce) {
  engine::World world(Options());
  auto& services = world.System<engine::OutsideServices>();
  services.Configure({{"network", {{"online", true}}}});
  int raised = 0;
  AdsHandler::OnConsentStatusSet().Add([&raised] { ++raised; });
  auto* first = world.CreateObject("Ads")->AddComponent<AdsHandler>();
  world.CreateObject("Ads2")->AddComponent<AdsHandler>();
  world.StepSeconds(20);
  EXPECT_EQ(world.FindByName("Ads2"), nullptr);
  EXPECT_EQ(AdsHandler::Instance(), first);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(services.CallsTo("consent", "requestConsentInfoUpdate").size(), 1u);
  EXPECT_EQ(services.CallsTo("adNetwork", "initialize").size(), 1u);
}

}  // namespace
