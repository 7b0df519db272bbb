/*
 * Checks what callers of the handler get back when they ask for an interstitial: the answer, the
 * viewer passed out and the events. The shared helpers bring a viewer or the mediation to a known
 * state first, either loaded, failed or ready, and the test then makes one show request. Viewers
 * are created on plain objects, and the handler finds them for the Default placement without being
 * told.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/MediationNetwork.h"
#include "engine/services/OutsideServices.h"
#include "game/services/ads/AdStandIns.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "support/TestWorld.h"

namespace {

class InterstitialAdsTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ads = world().CreateObject("Ads")->AddComponent<AdsHandler>();
  }
  AdsHandler* ads = nullptr;
};

TEST_F(InterstitialAdsTest, APlacementWithoutViewerShowsNothing) {
  // Starts as a non-null value that is never dereferenced, so the null check below proves that the
  // handler wrote the pointer.
  InterstitialAdViewer* viewer = reinterpret_cast<InterstitialAdViewer*>(1);
  EXPECT_FALSE(ads->ShowInterstitialAd(AdPlacements::Default, viewer));
  EXPECT_EQ(viewer, nullptr);
  EXPECT_FALSE(ads->IsInterstitialAdReady(AdPlacements::Default));
}

TEST_F(InterstitialAdsTest, AShownAdClosesAfterItsUnscaledSeconds) {
  auto* made = world().CreateObject("Viewer")->AddComponent<InterstitialAdViewer>();
  ad_test::LoadInterstitial(world(), *ads, *made, 1);
  int shown = 0, closed = 0;
  AdsHandler::AdShowEvent().Add([&shown] { ++shown; });
  AdsHandler::AdClosedEvent().Add([&closed] { ++closed; });
  EXPECT_TRUE(ads->IsInterstitialAdReady(AdPlacements::Default));
  InterstitialAdViewer* viewer = nullptr;
  ASSERT_TRUE(ads->ShowInterstitialAd(AdPlacements::Default, viewer));
  EXPECT_EQ(viewer, made);
  EXPECT_EQ(viewer->adLoadState, AdLoadState::Showing);
  // Set after the ad is loaded and shown, so the pause affects just the time on screen. If the ad
  // ran on scaled time it would stay in Showing here.
  world().SetTimeScale(0);  // the ad's time runs on while the game is paused
  world().StepSeconds(1.5);
  EXPECT_EQ(viewer->adLoadState, AdLoadState::None);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(closed, 1);
}

// The answer tells whether an ad was shown, so callers that wait on it do not wait for nothing.
TEST_F(InterstitialAdsTest, AViewerWithoutAnAdShowsNothingAndAnswersFalse) {
  auto* made = world().CreateObject("Viewer")->AddComponent<InterstitialAdViewer>();
  // With fill off the helper stops as soon as the viewer reaches Failed, so the load has been
  // answered before the show request.
  ad_test::LoadInterstitial(world(), *ads, *made, 1, false);
  ASSERT_EQ(made->adLoadState, AdLoadState::Failed);
  InterstitialAdViewer* viewer = nullptr;
  EXPECT_FALSE(ads->ShowInterstitialAd(AdPlacements::Default, viewer));
  // The viewer is passed out even though the answer is false, so a non-null viewer does not mean
  // that an ad is on screen. Callers must go by the returned value.
  EXPECT_EQ(viewer, made);
  EXPECT_EQ(viewer->adLoadState, AdLoadState::Loading) << "the show request asks for a load";
  EXPECT_EQ(world().System<engine::AdNetwork>().Shows(engine::AdFormat::Interstitial), 0);
}

TEST_F(InterstitialAdsTest, MediationAsksForNothingBeforeItIsStartedAndShowsOnlyWhenReady) {
  auto* mediation = world().CreateObject("IronSource")->AddComponent<IronSourceAdViewer>();
  EXPECT_FALSE(ads->ShowInterstitialAd_IronSource());
  EXPECT_TRUE(world().System<engine::OutsideServices>().CallsTo("mediation", "loadInterstitial").empty());
  // 0 seconds keeps the ad open until it is closed by hand. This way Showing can be checked
  // without racing a timer, and CloseShownAd below decides when the state goes back to None.
  ad_test::ReadyMediationInterstitial(world(), *mediation, 0);
  EXPECT_TRUE(ads->ShowInterstitialAd_IronSource());
  EXPECT_EQ(mediation->interstitialAdLoadState, AdLoadState::Showing);
  EXPECT_TRUE(world().System<engine::MediationNetwork>().CloseShownAd());
  EXPECT_EQ(mediation->interstitialAdLoadState, AdLoadState::None);
  EXPECT_EQ(world().System<engine::OutsideServices>().CallsTo("mediation", "setMetaData")[0]->args.at("value"), "true");
}

}  // namespace
