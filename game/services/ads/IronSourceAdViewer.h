#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdLoadState.h"

// The bridge to the mediation network (the mediation ad route): starts it, keeps the game's view of
// its interstitial, rewarded and banner states, answers readiness, shows ads and turns the network's
// events into the ad layer's static events. It asks the network for nothing before the orchestrator
// has started it, so no ad request goes out before the consent outcome allows one.
class IronSourceAdViewer : public engine::Component {
 public:
  static constexpr const char* BANNER_PLACEMENT = "tovikbrindlewoodgame-gp-banner";

  // Content fields (keys as named):
  std::string appKey;  // the mediation network's application key; default: the ad configuration's

  // Run-time state:
  AdLoadState interstitialAdLoadState = AdLoadState::None;
  AdLoadState rewardAdLoadState = AdLoadState::None;
  AdLoadState bannerLoadState = AdLoadState::None;

  // The bridge made last, or none.
  static IronSourceAdViewer* instance();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Starts the mediation network with the key (the ad configuration's when the field is empty).
  void InitializeIronSource(const std::string& configuredKey = {});
  bool Started() const { return started_; }
  void LoadInterstitialAd();
  // Ready: state Loaded and true; otherwise a load is asked for and the answer is false.
  bool isInterstitialReady_ironSource();
  // Shows the interstitial when one is ready (state Showing); otherwise nothing.
  void showinterstitial_IronSource();
  // Waits delaytime seconds on the host, then asks for a rewarded video.
  engine::Routine LoadRewardAd(float delaytime);
  bool isRewardAdReady_IronSource();
  bool showRewardAd_IronSource();
  void loadbannerAd_IronSource();
  void showbanner_IronSource();
  void hidebanner_IronSource();
  void destroybanner_IronSource();

 private:
  void Subscribe();

  bool started_ = false;
  bool subscribed_ = false;
};

// Carried beside the mediation bridge; it has no behaviour.
class RewardedAdViewer_IronSource : public engine::Component {};
