#pragma once

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/ads/AdPlacements.h"

// The ad orchestrator. This first form answers the calls of the interaction core and the shell:
// banners shown or hidden per placement, no ad viewers yet (no banner height, no interstitial ready).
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
  bool IsInterstitialAdReady(AdPlacements placement) const;

 private:
  std::set<AdPlacements> shownBanners_;
};
