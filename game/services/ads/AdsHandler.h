#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdPlacements.h"

namespace engine {
struct AdRequestTags;
}

class AdsConsentStartUp;
class AdsPreferencesSO;
class BannerAdViewer;
class InterstitialAdViewer;
class RewardedAdViewer;

// The ad orchestrator, kept for the whole run. Its start-up (AdsConsentStartUp) settles the network
// and the consent; only a consent outcome that allows ads starts the ad network (or, on the
// mediation route, the mediation network) and creates the viewers, so no ad request goes out before
// then. The end of this consent phase is told once per run through OnConsentStatusSet, with or
// without ads. Afterwards it is the one entry through which the game shows and hides banners and
// asks for interstitial and rewarded ads.
class AdsHandler : public engine::Component {
 public:
  // The address the network probe asks for.
  static constexpr const char* PROBE_URL = "https://www.example.com/";
  // The first probe decides this long after the first frame.
  static constexpr double START_DECISION_SECONDS = 3;
  // Off line, the network is probed again this often.
  static constexpr double OFFLINE_PROBE_SECONDS = 2;
  // How long the consent check waits for remote configuration's first fetch before it goes on with
  // the default configuration (unscaled seconds).
  static constexpr double REMOTE_CONFIG_WAIT_SECONDS = 10;
  // The time limit of every wait on an ad reaching or leaving its showing state (unscaled seconds),
  // so that a silent ad service never leaves the game waiting with input blocked.
  static constexpr float AD_STATE_WAIT_LIMIT_SECONDS = 30;

  // Content fields (keys as named):
  engine::Ref<AdsPreferencesSO> adData;  // the ad configuration; none: no viewers are made
  bool isChildDirected = true;           // ask the ad network for child-directed treatment; default true

  // Run-time state:
  bool IronSourceAds = false;  // the route recorded when ads started: true for the mediation network

  static AdsHandler* Instance();

  // Static events of the ad layer; they belong to the current world.
  static engine::Event<>& OnConsentStatusSet();
  static engine::Event<>& AdShowEvent();
  static engine::Event<>& AdClosedEvent();
  static engine::Event<>& AdCompletedEvent();

  // Whether the device reports a network; logs "No Internet Connection" when it does not.
  static bool IsNetworkReachable();
  // The tags every consent and ad request carries: this is a game for young children.
  engine::AdRequestTags RequestTags() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  AdsHandler();
  ~AdsHandler() override;

  bool IsInitialized() const { return isInitialized_; }
  // Starts the ad network with the request tags; the consent outcome must have allowed ads.
  void InitializeAdNetwork();
  bool AdsStarted() const { return adsStarted_; }
  bool ConsentPhaseEnded() const { return consentEventRaised_; }

  void ShowBannerAd(AdPlacements placement);
  void HideBannerAd(AdPlacements placement);
  void DestroyBannerAd(AdPlacements placement);
  void LoadBannerAd(AdPlacements placement);
  // Whether the game last asked for the placement's banner to be shown.
  bool IsBannerShown(AdPlacements placement) const { return shownBanners_.contains(placement); }
  // The banner's height in world units; 0 without a banner viewer or before its first load.
  float GetBannerHeightInUnits(AdPlacements placement) const;

  // Mediation route: the mediation viewer's readiness check; otherwise whether the placement's
  // viewer has an ad loaded.
  bool IsInterstitialAdReady(AdPlacements placement) const;
  void LoadInterstialAd(AdPlacements placement);
  // Hands out the placement's viewer and asks it to show; true only when an ad started showing.
  bool ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer);
  // Shows the mediation interstitial when one is ready; true when it started showing.
  bool ShowInterstitialAd_IronSource();
  bool IsRewardedAdReady(AdPlacements placement) const;
  void LoadRewardedAd(AdPlacements placement);
  // Hands out the placement's viewer and asks it to show; true only when an ad started showing.
  bool ShowRewardedAd(AdPlacements placement, RewardedAdViewer*& viewer);
  bool ShowRewardedAd(RewardedAdViewer*& viewer) { return ShowRewardedAd(AdPlacements::Default, viewer); }
  void showRewardAd_Ironsource();

  void SetInterstitialViewer(AdPlacements placement, InterstitialAdViewer* viewer);
  BannerAdViewer* BannerViewer(AdPlacements placement) const;
  InterstitialAdViewer* InterstitialViewer(AdPlacements placement) const;
  RewardedAdViewer* RewardedViewer(AdPlacements placement) const;

 private:
  engine::Routine LoadAdsWhenReady();
  // Where the start-up ends: starts ads when allowed, and ends the consent phase once.
  void LoadHomeScreen(bool withAds);
  void CreateViewers();
  bool OnMediationRoute() const { return IronSourceAds; }

  bool isInitialized_ = false;
  bool adsStarted_ = false;
  bool consentEventRaised_ = false;
  bool loadingStarted_ = false;
  std::unique_ptr<AdsConsentStartUp> startUp_;
  std::set<AdPlacements> shownBanners_;
  std::map<AdPlacements, engine::Ref<BannerAdViewer>> bannerAdViewers_;
  std::map<AdPlacements, engine::Ref<InterstitialAdViewer>> interstialAdViewers_;
  std::map<AdPlacements, engine::Ref<RewardedAdViewer>> rewardedAdViewers_;
};
