#pragma once

#include <map>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/ads/AdPlacements.h"

class InterstitialAdViewer;

// The ad orchestrator. This form answers the calls of the interaction core and the shell: banners
// shown or hidden per placement (no banner viewers yet, so no banner height), and interstitials through
// the placement's viewer or, on the mediation route, through the mediation viewer.
class AdsHandler : public engine::Component {
 public:
  static AdsHandler* Instance();

  // Static events of the ad layer; they belong to the current world.
  static engine::Event<>& OnConsentStatusSet();
  static engine::Event<>& AdShowEvent();
  static engine::Event<>& AdClosedEvent();
  static engine::Event<>& AdCompletedEvent();

  void OnCreate() override;
  void OnDestroy() override;

  void ShowBannerAd(AdPlacements placement);
  void HideBannerAd(AdPlacements placement);
  bool IsBannerShown(AdPlacements placement) const { return shownBanners_.contains(placement); }
  // The banner's height in world units; 0 for a placement without a banner viewer.
  float GetBannerHeightInUnits(AdPlacements placement) const;
  // The time limit of every wait on an ad reaching or leaving its showing state (unscaled seconds),
  // so that a silent ad service never leaves the game waiting with input blocked.
  static constexpr float AD_STATE_WAIT_LIMIT_SECONDS = 30;

  // Mediation route: whether the mediation interstitial is ready (asking for a load when not);
  // otherwise whether the placement's viewer has an ad loaded.
  bool IsInterstitialAdReady(AdPlacements placement) const;
  // Hands out the placement's viewer and asks it to show; false and no viewer without one.
  bool ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer);
  // Shows the mediation interstitial when one is ready; true when it started showing.
  bool ShowInterstitialAd_IronSource();
  void SetInterstitialViewer(AdPlacements placement, InterstitialAdViewer* viewer);

 private:
  // Whether the plugin selects the mediation route.
  static bool OnMediationRoute();

  std::set<AdPlacements> shownBanners_;
  std::map<AdPlacements, engine::Ref<InterstitialAdViewer>> interstialAdViewers_;
};
