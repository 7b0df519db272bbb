/*
 * Checks how the ad viewers load, show, retry and pay out, on both the ad network and the
 * mediation route. The tests configure the outside services with short show and load times or
 * forced failures, start the network, and step game time past each expected delay. They then
 * compare the viewer's state with the calls the services recorded. Time windows are chosen just
 * past a delay, so changing a delay in a viewer means changing the matching steps here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/MediationNetwork.h"
#include "engine/services/OutsideServices.h"
#include "game/services/ads/AdStandIns.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "game/services/ads/BannerAdViewer.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/ads/RewardedAdViewer.h"
#include "support/TestWorld.h"

namespace {

// An ad handler with the ad network started, and viewers made by hand.
class AdViewersTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ads = world().CreateObject("Ads")->AddComponent<AdsHandler>();
  }
  engine::OutsideServices& services() { return world().System<engine::OutsideServices>(); }
  void StartNetwork() {
    ads->InitializeAdNetwork();
    // Gives the network time to finish starting, since viewers send no request before that.
    world().StepSeconds(0.2);
  }
  // Unscaled times of the recorded calls.
  std::vector<double> CallTimes(std::string_view service, std::string_view name) {
    std::vector<double> out;
    for (const engine::ServiceCall* c : services().CallsTo(service, name)) out.push_back(c->time);
    return out;
  }
  AdsHandler* ads = nullptr;
};

TEST_F(AdViewersTest, FailedLoadsBackOffTwentyToAHundredSecondsThenStopUntilAShowRequest) {
  services().Configure({{"adNetwork", {{"interstitial", {{"fill", false}, {"loadSeconds", 0}}}}}});
  StartNetwork();
  auto* viewer = world().CreateObject("Viewer")->AddComponent<InterstitialAdViewer>();
  // Taken in unscaled time because the recorded call times are unscaled too.
  const double start = world().UnscaledTime();
  viewer->StartLoadingAd();
  // The six loads go out at about 2, 22, 62, 122, 202 and 302 s, since the delays add up to 2 + 20
  // + 40 + 60 + 80 + 100. 320 s therefore covers the last one.
  world().StepSeconds(320);
  std::vector<double> times = CallTimes("adNetwork", "loadInterstitial");
  ASSERT_EQ(times.size(), 6u) << "the first load and five retries";
  EXPECT_NEAR(times[0] - start, 2, 0.1) << "the first request goes out 2 s after the start";
  const double gaps[] = {20, 40, 60, 80, 100};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(times[i + 1] - times[i], gaps[i], 0.1) << i;
  // The viewer rests in Failed after the sixth failure, with no further retry planned. A retry
  // still waiting would make the next count ambiguous.
  EXPECT_EQ(viewer->adLoadState, AdLoadState::Failed);
  EXPECT_TRUE(LogHas("Reward Ad has failed 6 times. Ad Failed Retry Delay is set to -999f"));

  InterstitialAdViewer* shown = nullptr;
  // The viewer was not registered by hand, yet the handler reaches it for the Default placement.
  // The answer is false because no ad is loaded, but the request sets off a new load, which goes
  // out after the same 2 s wait as the first one.
  EXPECT_FALSE(ads->ShowInterstitialAd(AdPlacements::Default, shown));
  world().StepSeconds(2.1);
  EXPECT_EQ(CallTimes("adNetwork", "loadInterstitial").size(), 7u) << "a show request loads again";
}

TEST_F(AdViewersTest, AfterACloseTheInterstitialReloadsInFiveSecondsAndTheRewardedAtOnce) {
  services().Configure({{"adNetwork",
                         {{"interstitial", {{"showSeconds", 1}, {"loadSeconds", 0}}},
                          {"rewarded", {{"showSeconds", 1}, {"loadSeconds", 0}}}}}});
  StartNetwork();
  auto* interstitial = world().CreateObject("Interstitial")->AddComponent<InterstitialAdViewer>();
  auto* rewarded = world().CreateObject("Rewarded")->AddComponent<RewardedAdViewer>();
  interstitial->StartLoadingAd();
  rewarded->StartLoadingAd();
  // Long enough for the 2 s wait before the interstitial's first request; with loadSeconds at 0
  // the answer follows almost at once.
  world().StepSeconds(2.5);
  ASSERT_TRUE(interstitial->IsAdLoaded());
  ASSERT_TRUE(rewarded->IsAdLoaded());
  ASSERT_TRUE(interstitial->ShowInterstitialAd());
  ASSERT_TRUE(rewarded->ShowRewardedAd());
  // Both ads close after 1 s, which leaves about 0.1 s. That is enough for the rewarded viewer to
  // send its second request but far short of the interstitial's 5 s wait.
  world().StepSeconds(1.1);
  EXPECT_EQ(interstitial->adLoadState, AdLoadState::None) << "closed; the next load waits";
  EXPECT_EQ(CallTimes("adNetwork", "loadRewarded").size(), 2u) << "the rewarded ad reloads at once";
  EXPECT_EQ(CallTimes("adNetwork", "loadInterstitial").size(), 1u);
  // Brings the time since the show to 6.1 s, just past the 1 s on screen plus the 5 s wait.
  world().StepSeconds(5);
  EXPECT_EQ(CallTimes("adNetwork", "loadInterstitial").size(), 2u);
  EXPECT_TRUE(interstitial->IsAdLoaded());
}

TEST_F(AdViewersTest, ARewardPaysTheHandlersSubscribedForThatShowOnce) {
  services().Configure({{"adNetwork", {{"rewarded", {{"showSeconds", 1}, {"loadSeconds", 0}}}}}});
  StartNetwork();
  auto* viewer = world().CreateObject("Rewarded")->AddComponent<RewardedAdViewer>();
  viewer->StartLoadingAd();
  // The rewarded viewer has no 2 s wait before its first request, so a short step is enough here.
  world().StepSeconds(0.2);
  int paid = 0;
  viewer->OnRewardEarned.Add([&paid] { ++paid; });
  ASSERT_TRUE(viewer->ShowRewardedAd());
  EXPECT_EQ(viewer->adLoadState, AdLoadState::Showing);
  world().StepSeconds(1.1);
  EXPECT_EQ(paid, 1);
  // Paying out also empties the subscriber list, so a caller has to subscribe again before each
  // show it wants to be paid for.
  EXPECT_TRUE(viewer->OnRewardEarned.Empty());
  // Time for the reload after the close. The second show then runs with no subscriber, which is
  // why the count stays at 1.
  world().StepSeconds(0.2);
  ASSERT_TRUE(viewer->ShowRewardedAd());
  world().StepSeconds(1.1);
  EXPECT_EQ(paid, 1) << "a handler serves one reward";
}

// A viewer placed under the handler in the content, asked to load or show before consent has
// started the ad network, sends nothing until the network has started.
TEST_F(AdViewersTest, NoViewerAsksForAnAdBeforeTheAdNetworkHasStarted) {
  services().Configure({{"adNetwork", {{"interstitial", {{"loadSeconds", 0}}}, {"rewarded", {{"loadSeconds", 0}}}}}});
  auto* interstitial = world().CreateObject("Interstitial", &ads->Owner())->AddComponent<InterstitialAdViewer>();
  auto* rewarded = world().CreateObject("Rewarded", &ads->Owner())->AddComponent<RewardedAdViewer>();
  ads->SetInterstitialViewer(AdPlacements::Default, interstitial);
  InterstitialAdViewer* shown = nullptr;
  EXPECT_FALSE(ads->ShowInterstitialAd(AdPlacements::Default, shown));
  EXPECT_FALSE(rewarded->ShowRewardedAd());
  rewarded->LoadRewardedAd(1);
  // Well past the 2 s wait before an interstitial request, so the empty call lists show that the
  // requests are held back and not just late.
  world().StepSeconds(10);
  EXPECT_TRUE(CallTimes("adNetwork", "loadInterstitial").empty());
  EXPECT_TRUE(CallTimes("adNetwork", "loadRewarded").empty());
  StartNetwork();
  world().StepSeconds(3);
  // Nobody asks again after the network starts, so the earlier requests were kept and sent later.
  // The count of 1 also shows that the viewer does not send a second request on top of the held
  // one.
  EXPECT_EQ(CallTimes("adNetwork", "loadInterstitial").size(), 1u);
  EXPECT_EQ(CallTimes("adNetwork", "loadRewarded").size(), 1u);
  EXPECT_TRUE(interstitial->IsAdLoaded());
  EXPECT_TRUE(rewarded->IsAdLoaded());
}

// The mediation route: a rewarded video is asked for again after a close, a failed interstitial is
// asked for again after a growing delay, one request at a time, and the readiness asked every frame
// is logged only when it changes.
TEST_F(AdViewersTest, TheMediationReloadsAfterACloseAndBacksOffAfterFailures) {
  auto* mediation = world().CreateObject("IronSource")->AddComponent<IronSourceAdViewer>();
  services().Configure({{"mediation", {{"rewarded", {{"showSeconds", 1}}}, {"interstitial", {{"fill", false}}}}}});
  mediation->InitializeIronSource("0a1b2c3d4");
  mediation->ScheduleRewardedLoad(0);
  // Covers both the start of the mediation and the first rewarded load.
  world().StepSeconds(0.7);
  for (int i = 0; i < 30; ++i) {
    mediation->isRewardAdReady_IronSource();
    world().Step();
  }
  // 30 frames of asking gave one log line, because the readiness is logged on a change and not on
  // each question.
  EXPECT_EQ(world().GetLog().Count("IronSource: rewarded video available: true"), 1);
  ASSERT_TRUE(mediation->showRewardAd_IronSource());
  world().StepSeconds(1.1);
  // This question is the first after the close, so it both returns false and writes the log line
  // counted next.
  EXPECT_FALSE(mediation->isRewardAdReady_IronSource());
  EXPECT_EQ(world().GetLog().Count("IronSource: rewarded video available: false"), 1);
  // The extra second leaves room for the load itself after the reload delay has passed.
  world().StepSeconds(IronSourceAdViewer::RELOAD_AFTER_CLOSE_SECONDS + 1);
  EXPECT_EQ(services().CallsTo("mediation", "loadRewardedVideo").size(), 2u) << "a second ad after the close";
  EXPECT_TRUE(mediation->isRewardAdReady_IronSource());

  mediation->LoadInterstitialAd();
  // Asking for readiness each frame must not start loads of its own; otherwise the count would
  // grow with the number of frames.
  for (int i = 0; i < 60; ++i) {
    mediation->isInterstitialReady_ironSource();  // as a screen asks every frame
    world().Step();
  }
  EXPECT_EQ(services().CallsTo("mediation", "loadInterstitial").size(), 1u) << "no request at once after a failure";
  world().StepSeconds(20);
  EXPECT_EQ(services().CallsTo("mediation", "loadInterstitial").size(), 2u) << "the next after 20 s";
  // The remaining delays add up to 40 + 60 + 80 + 100 = 280 s, so 400 s covers them. With the two
  // requests already made, the four retries give 6.
  world().StepSeconds(400);
  EXPECT_EQ(services().CallsTo("mediation", "loadInterstitial").size(), 6u) << "then 40, 60, 80, 100 s, then none";
}

TEST_F(AdViewersTest, AMediationRewardPaysTheOneTimeSubscribersOnce) {
  auto* mediation = world().CreateObject("IronSource")->AddComponent<IronSourceAdViewer>();
  services().Configure({{"mediation", {{"rewarded", {{"showSeconds", 1}}}}}});
  mediation->InitializeIronSource("0a1b2c3d4");
  // The load is a routine, so it has to be started on a component to run; calling the function
  // alone would not step it.
  mediation->StartRoutine(mediation->LoadRewardAd(0));
  world().StepSeconds(0.7);
  ASSERT_TRUE(mediation->isRewardAdReady_IronSource());
  int paid = 0, shown = 0, closed = 0;
  // These events belong to the handler class and not to the mediation viewer, so callers can
  // subscribe without knowing which route shows the ad.
  AdsHandler::AdCompletedEvent().Add([&paid] { ++paid; });
  AdsHandler::AdShowEvent().Add([&shown] { ++shown; });
  AdsHandler::AdClosedEvent().Add([&closed] { ++closed; });
  ASSERT_TRUE(mediation->showRewardAd_IronSource());
  world().StepSeconds(1.1);
  EXPECT_EQ(std::make_tuple(paid, shown, closed), std::make_tuple(1, 1, 1));
  // The completed event drops its subscribers once it has paid, so a later reward cannot pay the
  // same caller twice.
  EXPECT_TRUE(AdsHandler::AdCompletedEvent().Empty());
  EXPECT_EQ(mediation->rewardAdLoadState, AdLoadState::None);
}

TEST_F(AdViewersTest, ABannerStaysHiddenUntilAskedAndMeasuresItsHeightInWorldUnits) {
  world().Device().screenHeight = 1920;
  engine::SceneObject* cameraObject = world().CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->orthographicSize = 10;
  // The first banner load fails and the next one succeeds, so the test passes through the retry
  // path.
  services().Configure({{"adNetwork", {{"banner", {{"heightPixels", 150}, {"failures", 1}}}}}});
  StartNetwork();
  auto* viewer = world().CreateObject("Banner")->AddComponent<BannerAdViewer>();
  viewer->LoadBannerAd();
  world().StepSeconds(0.6);
  EXPECT_EQ(viewer->adLoadState, AdLoadState::Failed);
  // Asked while there is no loaded view. The wish is not carried over to the view made later, as
  // the checks after the retry show.
  viewer->SetAdVisibility(true);
  world().StepSeconds(11);
  ASSERT_TRUE(viewer->IsAdLoaded()) << "made again 10 s after the failure";
  EXPECT_FALSE(viewer->IsShowing()) << "a new view is hidden until asked again";
  EXPECT_FALSE(viewer->_bannerView()->Visible());
  // An orthographic size of 10 is half the view height, so the screen is 20 units high. 150 of
  // 1920 pixels is 0.078125 of that, which gives 1.5625 units.
  EXPECT_FLOAT_EQ(viewer->BannerAdHeightInWorldUnits(), 1.5625f);
  viewer->SetAdVisibility(true);
  EXPECT_TRUE(viewer->_bannerView()->Visible());
}

TEST_F(AdViewersTest, BadAdConfigurationEntriesAreLoggedAndGetNoViewer) {
  AdsPreferencesSO prefs;
  AdInfo good;
  good.androidAId = "unit";
  good.placementName = AdPlacements::Coins;
  AdInfo noUnit;
  noUnit.placementName = AdPlacements::Default;
  AdInfo unknown;
  unknown.androidAId = "unit";
  unknown.placementName = static_cast<AdPlacements>(42);
  // The four entries take four paths: the first gets a viewer, the second has no ad unit, the
  // third names a placement that does not exist, and the last repeats Coins. For a repeated
  // placement the earlier entry is kept.
  prefs.rewardedAdData = {good, noUnit, unknown, good};
  // Set before the first step, so the configuration is in place when the start-up reads it.
  ads->adData = &prefs;
  // With no consent required, the start-up reaches the ads without waiting for a form.
  services().Configure({{"consent", {{"status", "notRequired"}}}});
  world().StepSeconds(14);  // the start-up road: probe, consent, ads
  ASSERT_TRUE(ads->AdsStarted());
  EXPECT_NE(ads->RewardedViewer(AdPlacements::Coins), nullptr);
  EXPECT_EQ(ads->RewardedViewer(AdPlacements::Default), nullptr);
  EXPECT_TRUE(LogHas("Ad configuration: the rewarded entry of placement Default has no ad unit; no ad for that placement"));
  EXPECT_TRUE(LogHas("Ad configuration: a rewarded entry names placement 42, which does not exist; it is skipped"));
  EXPECT_TRUE(LogHas("Ad configuration: placement Coins has a second rewarded entry; it is skipped"));
  RewardedAdViewer* none = nullptr;
  // A placement without a viewer answers with false or a height of 0, so callers need no check of
  // their own before asking.
  EXPECT_FALSE(ads->ShowRewardedAd(AdPlacements::Default, none));
  EXPECT_FALSE(ads->IsRewardedAdReady(AdPlacements::Default));
  EXPECT_EQ(ads->GetBannerHeightInUnits(AdPlacements::Default), 0);
}

}  // namespace
