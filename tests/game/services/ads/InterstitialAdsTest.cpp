#include <gtest/gtest.h>

#include "engine/core/World.h"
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
  InterstitialAdViewer* viewer = reinterpret_cast<InterstitialAdViewer*>(1);
  EXPECT_FALSE(ads->ShowInterstitialAd(AdPlacements::Default, viewer));
  EXPECT_EQ(viewer, nullptr);
  EXPECT_FALSE(ads->IsInterstitialAdReady(AdPlacements::Default));
}

TEST_F(InterstitialAdsTest, AShownAdClosesAfterItsUnscaledSeconds) {
  auto* made = world().CreateObject("Viewer")->AddComponent<InterstitialAdViewer>();
  made->showSeconds = 1;
  int shown = 0, closed = 0;
  AdsHandler::AdShowEvent().Add([&shown] { ++shown; });
  AdsHandler::AdClosedEvent().Add([&closed] { ++closed; });
  EXPECT_TRUE(ads->IsInterstitialAdReady(AdPlacements::Default));
  InterstitialAdViewer* viewer = nullptr;
  ASSERT_TRUE(ads->ShowInterstitialAd(AdPlacements::Default, viewer));
  EXPECT_EQ(viewer, made);
  EXPECT_EQ(viewer->adLoadState, AdLoadState::Showing);
  world().SetTimeScale(0);  // the ad's time runs on while the game is paused
  world().StepSeconds(1.5);
  EXPECT_EQ(viewer->adLoadState, AdLoadState::None);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(InterstitialAdsTest, AViewerWithoutAnAdStaysHiddenButTheCallSucceeds) {
  auto* made = world().CreateObject("Viewer")->AddComponent<InterstitialAdViewer>();
  made->loaded = false;
  InterstitialAdViewer* viewer = nullptr;
  EXPECT_TRUE(ads->ShowInterstitialAd(AdPlacements::Default, viewer));
  EXPECT_EQ(viewer->adLoadState, AdLoadState::None);
}

TEST_F(InterstitialAdsTest, MediationShowsOnlyWhenReady) {
  auto* mediation = world().CreateObject("IronSource")->AddComponent<IronSourceAdViewer>();
  mediation->interstitialReady = false;
  EXPECT_FALSE(ads->ShowInterstitialAd_IronSource());
  EXPECT_EQ(mediation->interstitialAdLoadState, AdLoadState::Loading);
  mediation->interstitialReady = true;
  EXPECT_TRUE(ads->ShowInterstitialAd_IronSource());
  mediation->CloseInterstitial();
  EXPECT_EQ(mediation->interstitialAdLoadState, AdLoadState::None);
}

}  // namespace
