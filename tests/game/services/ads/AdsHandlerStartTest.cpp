#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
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

}  // namespace
