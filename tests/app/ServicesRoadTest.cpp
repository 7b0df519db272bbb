/*
 * Starts the shipped game under scripted outcomes of the network, consent, remote configuration
 * and analytics services, and checks whether ads start, through which network and in what order
 * the calls went out. Each Road is one case: Make() lays its patch over an online default, the
 * test hands the result to OutsideServices before the first scene loads, steps the world and then
 * reads the recorded calls. Order is judged by position in that record. A separate test reads the
 * log for the bounded wait on remote configuration.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/services/OutsideServices.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/plugin/PluginManager.h"

namespace {

// Each start-up road of the shipped game, from the first scene to the home screen, with the outside
// services playing the given outcomes.
struct Road {
  // Becomes the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  nlohmann::json outcomes;
  bool adsStarted;
  bool mediation;  // the ads came through the mediation network
};

class ServicesRoadTest : public ::testing::TestWithParam<Road> {};

// The index of the first call to the service with one of the names, or the number of calls.
size_t FirstCall(const engine::OutsideServices& services, std::string_view service,
                 std::initializer_list<std::string_view> names) {
  const auto& calls = services.Calls();
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].service == service)
      for (std::string_view n : names)
        if (calls[i].name == n) return i;
  // Past the end rather than -1, so that "index < calls" means the call was made, and std::min
  // passes over calls that never were.
  return calls.size();
}

TEST_P(ServicesRoadTest, StartsAdsOnlyWhenConsentAllowsAndEndsTheConsentPhaseOnce) {
  const Road& road = GetParam();
  auto world = shipped_pack::Start();
  auto& services = world->System<engine::OutsideServices>();
  // Has to come before the first scene loads, since the start-up asks the services from then on.
  services.Configure(road.outcomes);
  int raised = 0;
  // Added before the first scene so that an early event is counted too. One is expected on every
  // road, also after a refusal, an error or no network.
  AdsHandler::OnConsentStatusSet().Add([&raised] { ++raised; });
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  // Long enough for the slowest roads: the 10 s limit on remote configuration, the network that
  // returns after 5 s and the probe that takes 4 s.
  world->StepSeconds(16);

  EXPECT_EQ(world->ActiveSceneName(), "HomeScreen01");
  EXPECT_EQ(raised, 1);
  AdsHandler* ads = AdsHandler::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->AdsStarted(), road.adsStarted);
  const size_t calls = services.Calls().size();
  const size_t networkStart = FirstCall(services, "adNetwork", {"initialize"});
  const size_t mediationStart = FirstCall(services, "mediation", {"init"});
  EXPECT_EQ(networkStart < calls, road.adsStarted && !road.mediation);
  EXPECT_EQ(mediationStart < calls, road.adsStarted && road.mediation);
  // In RemoteFlagButNoConsent the remote flag is true but road.mediation is false, so this must
  // stay false when ads do not start.
  EXPECT_EQ(ads->IronSourceAds, road.mediation);

  // No ad request goes out before the consent service has been asked, and every one carries the
  // child-directed and under-age tags.
  const size_t consent = FirstCall(services, "consent", {"requestConsentInfoUpdate"});
  // The earliest start or load call of either network; equal to the number of calls when there was
  // none.
  const size_t firstAdRequest =
      std::min({networkStart, mediationStart, FirstCall(services, "adNetwork", {"loadInterstitial", "loadRewarded", "loadBanner"}),
                FirstCall(services, "mediation", {"loadInterstitial", "loadRewardedVideo", "loadBanner"})});
  if (firstAdRequest < calls) {
    // This also catches a consent service that was never asked: its index is then the number of
    // calls, which is not below firstAdRequest.
    EXPECT_LT(consent, firstAdRequest);
  }
  // Where ads stay off, not one ad request goes out (viewers placed in the content included).
  if (!road.adsStarted) {
    EXPECT_EQ(firstAdRequest, calls);
    for (const char* service : {"adNetwork", "mediation"})
      for (const char* name : {"loadInterstitial", "loadRewarded", "loadRewardedVideo", "loadBanner"})
        EXPECT_TRUE(services.CallsTo(service, name).empty()) << service << " " << name;
  }
  for (const engine::ServiceCall& call : services.Calls()) {
    if (call.service == "consent" && call.name == "requestConsentInfoUpdate") {
      EXPECT_EQ(call.args.at("underAgeOfConsent"), "true");
    }
    if (call.service == "adNetwork" && call.args.contains("childDirected")) {
      // Values are compared as the text "true". at() throws on a missing key, so a call that
      // carries childDirected without underAgeOfConsent fails as well.
      EXPECT_EQ(call.args.at("childDirected"), "true") << call.name;
      EXPECT_EQ(call.args.at("underAgeOfConsent"), "true") << call.name;
    }
  }
}

const nlohmann::json kOnline = {{"network", {{"online", true}}}};

// merge_patch merges objects key by key, so {"network": {"probeSeconds": 4}} keeps "online" true,
// while {"network": {"online": false}} replaces it. A null in a patch would remove the key.
Road Make(const char* name, nlohmann::json patch, bool adsStarted, bool mediation = false) {
  nlohmann::json outcomes = kOnline;
  outcomes.merge_patch(patch);
  return {name, outcomes, adsStarted, mediation};
}

// Ads start on a consent status of "notRequired" or "obtained", the latter also when the form
// brings it. Mediation takes a flag that is the boolean true and was fetched: the text "yes" or a
// failed fetch leaves the ads with the ad network.
INSTANTIATE_TEST_SUITE_P(
    Roads, ServicesRoadTest,
    ::testing::Values(
        Make("OnlineConsentNotRequired", {{"consent", {{"status", "notRequired"}}}}, true),
        Make("OnlineConsentObtained", {{"consent", {{"status", "obtained"}}}}, true),
        Make("ConsentFormGivesConsent", {{"consent", {{"status", "required"}, {"afterForm", "obtained"}}}}, true),
        Make("ConsentFormRefused", {{"consent", {{"status", "required"}, {"afterForm", "required"}}}}, false),
        Make("ConsentRequiredWithoutForm", {{"consent", {{"status", "required"}, {"formAvailable", false}}}}, false),
        Make("ConsentUndetermined", {{"consent", {{"status", "unknown"}}}}, false),
        Make("ConsentFormLoadError", {{"consent", {{"status", "required"}, {"formLoadError", "no form"}}}}, false),
        Make("ConsentFormShowError", {{"consent", {{"status", "required"}, {"formShowError", "cannot show"}}}}, false),
        Make("ConsentError", {{"consent", {{"updateError", "down"}}}}, false),
        Make("RemoteFlagSelectsMediation", {{"remoteConfig", {{"values", {{"CountryWiseAds", true}}}}}}, true, true),
        Make("RemoteFlagButNoConsent",
             {{"remoteConfig", {{"values", {{"CountryWiseAds", true}}}}}, {"consent", {{"status", "unknown"}}}}, false),
        Make("RemoteFlagOfTheWrongType", {{"remoteConfig", {{"values", {{"CountryWiseAds", "yes"}}}}}}, true),
        Make("RemoteFetchFails", {{"remoteConfig", {{"fetch", "failure"}, {"values", {{"CountryWiseAds", true}}}}}}, true),
        Make("AnalyticsDependenciesUnavailable", {{"analytics", {{"dependencies", "UnavailableMissing"}}}}, true),
        Make("OfflineThroughout", {{"network", {{"online", false}}}}, false),
        Make("OfflineThenBack", {{"network", {{"online", false}, {"backAfterSeconds", 5}}}}, true),
        Make("ProbeSlowerThanTheDecision", {{"network", {{"probeSeconds", 4}}}}, true),
        Make("CallbacksFromAnotherThread", {{"callbackThread", "worker"}}, true)),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// With the analytics dependencies unavailable remote configuration never ends its first fetch; the
// consent check goes on after its bounded wait with the default configuration and says so.
TEST(ServicesRoadLog, ABoundedWaitForRemoteConfigurationIsLogged) {
  auto world = shipped_pack::Start();
  world->System<engine::OutsideServices>().Configure({{"analytics", {{"dependencies", "UnavailableOther"}}}});
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  // Runs past the 10 s limit, so the message about going on must be in the log by now.
  world->StepSeconds(16);
  EXPECT_TRUE(world->GetLog().Contains("Could not resolve all analytics dependencies: UnavailableOther"));
  EXPECT_TRUE(world->GetLog().Contains(
      "Remote configuration has not finished its first fetch in 10 s; going on with the default configuration"));
  // Going on with the defaults must not mark remote configuration as ready.
  EXPECT_FALSE(QuilletPlugin::Core::PluginManager::Instance()->isremoteInitialised);
}

}  // namespace
