/*
 * Gives the engine's outside services (network, ads, consent, remote config, analytics) the
 * outcomes a test chooses and checks how they answer. A test hands a JSON tree to
 * OutsideServices::Configure, calls a service system of the same world and steps the clock past
 * the expected delay, because the replies come through callbacks while the world steps. The
 * configuration has to be in place before the call it is meant to shape. The calls made are
 * recorded with their arguments as text and can be read back through CallsTo.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/ConsentService.h"
#include "engine/services/NetworkReachability.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/RemoteConfigService.h"
#include "support/TestWorld.h"

namespace {

class OutsideServicesTest : public testing_support::WorldTest {
 protected:
  engine::OutsideServices& services() { return world().System<engine::OutsideServices>(); }
};

TEST_F(OutsideServicesTest, RepliesRunOnTheMainThreadOnceDueEvenWhenHandedOverFromAWorker) {
  // Both settings must behave alike from outside: handing the reply over from a worker may change
  // neither the thread it runs on nor its earliest time.
  for (const char* thread : {"main", "worker"}) {
    services().Configure({{"callbackThread", thread}});
    std::thread::id ranOn;
    // A negative time marks a reply that has not run yet.
    double ranAt = -1;
    services().Reply(0.5, [&] {
      ranOn = std::this_thread::get_id();
      ranAt = world().UnscaledTime();
    });
    const double start = world().UnscaledTime();
    // At 0.4 s the reply of 0.5 s is not due; the next step brings the clock to 0.6 s and past it.
    world().StepSeconds(0.4);
    EXPECT_LT(ranAt, 0) << thread;
    world().StepSeconds(0.2);
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << thread;
    EXPECT_GE(ranAt - start, 0.5) << thread;
  }
}

TEST_F(OutsideServicesTest, OutcomesComeFromTheDataFolderFileAndABadFileChangesNothing) {
  const auto data = world().Files().DataRoot();
  std::ofstream(data / engine::OutsideServices::FILE_NAME) << R"({"network": {"online": false}})";
  // The options come from a lambda called on the spot, so the data root is replaced before the
  // world is built. Nothing calls Configure on this world, which leaves the file as the source of
  // the offline state.
  engine::World second([&] {
    engine::WorldOptions o = Options();
    o.dataRoot = data;
    return o;
  }());
  EXPECT_FALSE(second.System<engine::NetworkReachability>().Online());
  std::ofstream(data / "bad.json") << "{ not json";
  EXPECT_FALSE(second.System<engine::OutsideServices>().LoadFile(data / "bad.json"));
  EXPECT_TRUE(second.GetLog().Contains("are not a JSON object"));
  // The network is still offline after the bad file, so the outcomes loaded before were kept and
  // not reset to the default, which is online.
  EXPECT_FALSE(second.System<engine::NetworkReachability>().Online());
}

TEST_F(OutsideServicesTest, AWrongTypedOutcomeIsLoggedAndItsDefaultUsed) {
  // The text "yes" is not converted to a boolean. The log line names the outcome by its path,
  // network.online, and tells which value was used.
  services().Configure({{"network", {{"online", "yes"}}}});
  EXPECT_TRUE(world().System<engine::NetworkReachability>().Online());
  EXPECT_TRUE(LogHas("Service outcome network.online should be true or false; true used"));
}

TEST_F(OutsideServicesTest, TheNetworkComesBackAtItsTimeAndProbesAnswerWhatTheyFindThen) {
  // A probe takes 1 s and reports the network as it is at the end of that second. The first is
  // asked at 0 and answers at 1 s, before the return at 2 s, so it fails. The second is asked at
  // 1.2 s, still offline, but answers at 2.2 s and succeeds.
  services().Configure({{"network", {{"online", false}, {"backAfterSeconds", 2}, {"probeSeconds", 1}}}});
  auto& network = world().System<engine::NetworkReachability>();
  std::vector<bool> answers;
  network.Probe("https://example.org", [&](bool reached) { answers.push_back(reached); });
  world().StepSeconds(1.2);
  network.Probe("https://example.org", [&](bool reached) { answers.push_back(reached); });
  world().StepSeconds(1.2);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(services().CallsTo("network", "probe").size(), 2u);
}

TEST_F(OutsideServicesTest, AdLoadsFailBeforeTheStartThenAsTheOutcomesSayAndCarryTheirTags) {
  // One failure is to be used up before loads succeed. The load made before Initialize does not
  // consume it, otherwise the second result would be an ad and not "no fill".
  services().Configure({{"adNetwork", {{"interstitial", {{"failures", 1}}}}}});
  auto& ads = world().System<engine::AdNetwork>();
  std::vector<std::string> results;
  auto load = [&] {
    // A null ad means the load failed and the error text says why. The two flags are the tags
    // looked for in the recorded calls below.
    ads.LoadInterstitial("unit", {true, true}, [&](std::shared_ptr<engine::FullScreenAd> ad, std::string error) {
      results.push_back(ad ? "ad" : error);
    });
    // The step is long enough for each result to arrive before the next load is asked, which keeps
    // the order of results fixed.
    world().StepSeconds(0.6);
  };
  load();
  ads.Initialize(nullptr);
  world().StepSeconds(0.2);
  ASSERT_TRUE(ads.Initialized());
  load();
  load();
  EXPECT_EQ(results, (std::vector<std::string>{"the ad network has not been started", "no fill", "ad"}));
  for (const engine::ServiceCall* call : services().CallsTo("adNetwork", "loadInterstitial")) {
    EXPECT_EQ(call->args.at("childDirected"), "true");
    EXPECT_EQ(call->args.at("underAgeOfConsent"), "true");
  }
}

TEST_F(OutsideServicesTest, AShownRewardedAdPaysBeforeItClosesAndOnlyOnce) {
  // With 0 here the ad is still open after the full second stepped below, so the test closes it
  // itself through CloseShownAd.
  services().Configure({{"adNetwork", {{"rewarded", {{"showSeconds", 0}}}}}});
  auto& ads = world().System<engine::AdNetwork>();
  ads.Initialize(nullptr);
  world().StepSeconds(0.2);
  std::shared_ptr<engine::FullScreenAd> loaded;
  ads.LoadRewarded("unit", {}, [&](std::shared_ptr<engine::FullScreenAd> ad, std::string) { loaded = ad; });
  world().StepSeconds(0.6);
  ASSERT_TRUE(loaded && loaded->CanShowAd());
  std::vector<std::string> order;
  // The handlers are added before Show so that the opening is not missed.
  loaded->OnAdFullScreenContentOpened.Add([&] { order.push_back("opened"); });
  loaded->OnAdFullScreenContentClosed.Add([&] { order.push_back("closed"); });
  loaded->Show([&](std::string type, double amount) { order.push_back(type + " " + std::to_string(int(amount))); });
  world().StepSeconds(1);
  // An ad that has been shown cannot be shown again, even while it is still open.
  EXPECT_FALSE(loaded->CanShowAd());
  EXPECT_TRUE(ads.CloseShownAd());
  // The second close finds no open ad and returns false, and it adds no further "closed" to the
  // order.
  EXPECT_FALSE(ads.CloseShownAd());
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "coins 1", "closed"}));
}

TEST_F(OutsideServicesTest, ConsentOutcomes) {
  struct Case {
    const char* status;
    const char* error;
    bool canRequestAds;
    bool formAvailable;
  };
  // Ads may be requested when consent is not required or already obtained, and a form is offered
  // when it is required. With the update error "down" neither holds, although the status is
  // configured as "required".
  const Case cases[] = {
      {"notRequired", "", true, false}, {"obtained", "", true, false}, {"required", "", false, true},
      {"unknown", "", false, false},    {"required", "down", false, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own world, so no consent status carries over from the case before.
    engine::World w(Options());
    w.System<engine::OutsideServices>().Configure({{"consent", {{"status", c.status}, {"updateError", c.error}}}});
    auto& consent = w.System<engine::ConsentService>();
    // The outer optional tells whether the callback ran at all, the inner one whether it brought
    // an error.
    std::optional<std::optional<engine::ConsentError>> answer;
    consent.RequestConsentInfoUpdate({true, false, {}}, [&](std::optional<engine::ConsentError> e) { answer = e; });
    w.StepSeconds(0.3);
    ASSERT_TRUE(answer.has_value()) << c.status;
    EXPECT_EQ(answer->has_value(), *c.error != 0) << c.status;
    EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds) << c.status << c.error;
    EXPECT_EQ(consent.IsConsentFormAvailable(), c.formAvailable) << c.status << c.error;
    // Without a method name CallsTo returns the calls to the whole service, and the update request
    // was the first of them.
    EXPECT_EQ(w.System<engine::OutsideServices>().CallsTo("consent")[0]->args.at("underAgeOfConsent"), "true");
  }
}

// The steps build on each other: the update finds that consent is required, the load fetches the
// form, and showing it leads to the status named by afterForm.
TEST_F(OutsideServicesTest, TheConsentFormChangesTheStatusOnceDismissed) {
  services().Configure({{"consent", {{"status", "required"}, {"afterForm", "obtained"}}}});
  auto& consent = world().System<engine::ConsentService>();
  // A null callback is accepted; the status is updated all the same.
  consent.RequestConsentInfoUpdate({}, nullptr);
  world().StepSeconds(0.3);
  bool loaded = false, dismissed = false;
  consent.LoadForm([&](bool ok, std::optional<engine::ConsentError>) { loaded = ok; });
  world().StepSeconds(0.3);
  ASSERT_TRUE(loaded);
  // The flag becomes true only if the callback runs and brings no error.
  consent.ShowForm([&](std::optional<engine::ConsentError> e) { dismissed = !e; });
  // The form counts as shown right after the call, while its dismissal comes with the frames
  // stepped next.
  EXPECT_TRUE(consent.FormShown());
  world().StepSeconds(0.3);
  EXPECT_TRUE(dismissed);
  EXPECT_TRUE(consent.CanRequestAds());
}

TEST_F(OutsideServicesTest, RemoteFetchOutcomes) {
  struct Case {
    const char* fetch;
    bool online;
    engine::FetchTaskStatus task;
    engine::LastFetchStatus last;
    const char* value;  // of "flag" after activation
  };
  // Being offline turns a configured success into a fault. A cancelled fetch has a task status of
  // its own, but the last fetch is recorded as a failure, as for a fault.
  const Case cases[] = {
      {"success", true, engine::FetchTaskStatus::Completed, engine::LastFetchStatus::Success, "true"},
      {"failure", true, engine::FetchTaskStatus::Faulted, engine::LastFetchStatus::Failure, "false"},
      {"success", false, engine::FetchTaskStatus::Faulted, engine::LastFetchStatus::Failure, "false"},
      {"cancelled", true, engine::FetchTaskStatus::Canceled, engine::LastFetchStatus::Failure, "false"},
  };
  for (const Case& c : cases) {
    engine::World w(Options());
    w.System<engine::OutsideServices>().Configure(
        {{"network", {{"online", c.online}}}, {"remoteConfig", {{"fetch", c.fetch}, {"values", {{"flag", true}}}}}});
    auto& config = w.System<engine::RemoteConfigService>();
    // The default differs from the remote value, so the text read at the end shows which of the
    // two won. After a failed fetch, activation leaves the default in place.
    config.SetDefaultsAsync({{"flag", "false"}}, nullptr);
    std::optional<engine::FetchTaskStatus> task;
    config.FetchAsync(0, [&](engine::FetchTaskStatus t) { task = t; });
    w.StepSeconds(0.4);
    // No step follows, so the activated values have to be readable straight after this call.
    config.ActivateAsync(nullptr);
    EXPECT_EQ(task, c.task) << c.fetch << c.online;
    EXPECT_EQ(config.Info().status, c.last) << c.fetch << c.online;
    EXPECT_EQ(config.GetValue("flag").text, c.value) << c.fetch << c.online;
  }
}

TEST_F(OutsideServicesTest, ARepeatedFetchIsThrottledWhenTheServiceSaysSo) {
  services().Configure({{"remoteConfig", {{"throttleRepeats", true}, {"throttledSeconds", 60}}}});
  auto& config = world().System<engine::RemoteConfigService>();
  config.FetchAsync(0, nullptr);
  world().StepSeconds(0.4);
  // This repeat is the fetch that gets throttled; the first one went through. It is asked at about
  // 0.4 s, and with 60 s of throttling the end time is 60.4.
  config.FetchAsync(0, nullptr);
  world().StepSeconds(0.4);
  EXPECT_EQ(config.Info().status, engine::LastFetchStatus::Failure);
  EXPECT_EQ(config.Info().reason, engine::FetchFailureReason::Throttled);
  EXPECT_NEAR(config.Info().throttledEndTime, 60.4, 0.1);
}

TEST_F(OutsideServicesTest, ValuesReadInTheirTypeOrNotAtAll) {
  EXPECT_EQ((engine::ConfigValue{engine::ValueSource::RemoteValue, "true"}.BooleanValue()), true);
  EXPECT_EQ((engine::ConfigValue{engine::ValueSource::RemoteValue, "yes"}.BooleanValue()), std::nullopt);
  EXPECT_EQ((engine::ConfigValue{engine::ValueSource::RemoteValue, "12"}.LongValue()), 12);
  // A fraction is not cut down to 1 when a whole number is asked for; the reader gets no value and
  // can tell that the text did not fit.
  EXPECT_EQ((engine::ConfigValue{engine::ValueSource::RemoteValue, "1.5"}.LongValue()), std::nullopt);
  EXPECT_EQ((engine::ConfigValue{engine::ValueSource::RemoteValue, "1.5"}.DoubleValue()), 1.5);
  EXPECT_EQ((engine::ConfigValue{engine::ValueSource::StaticValue, ""}.BooleanValue()), false);
}

TEST_F(OutsideServicesTest, TheDependencyCheckAnswersTheConfiguredStatus) {
  // The configured text is the name of the DependencyStatus value expected back.
  services().Configure({{"analytics", {{"dependencies", "UnavailableMissing"}}}});
  // The optional stays empty if the callback never runs, which the comparison below would then
  // report.
  std::optional<engine::DependencyStatus> status;
  world().System<engine::AnalyticsService>().CheckAndFixDependencies([&](engine::DependencyStatus s) { status = s; });
  world().StepSeconds(0.2);
  EXPECT_EQ(status, engine::DependencyStatus::UnavailableMissing);
}

}  // namespace
