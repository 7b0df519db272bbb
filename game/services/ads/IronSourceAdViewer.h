#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdLoadState.h"

// The bridge to the mediation network (the mediation ad route): starts it, keeps the game's view of
// its interstitial, rewarded and banner states, answers readiness, shows ads and turns the network's
// events into the ad layer's static events. It asks the network for nothing before the orchestrator
// has started it, so no ad request goes out before the consent outcome allows one. After a close or
// a miss the next ad is asked for after a delay, with one request pending at a time, backing off
// after consecutive failures as the network viewers do.
class IronSourceAdViewer : public engine::Component {
 public:
  static constexpr const char* BANNER_PLACEMENT = "tovikbrindlewoodgame-gp-banner";
  static constexpr int maxAdFailedRetryCount = 5;
  // Seconds after a close before the next ad of the kind is asked for.
  static constexpr float RELOAD_AFTER_CLOSE_SECONDS = 5;

  // Content fields (keys as named):
  std::string appKey;  // the mediation network's application key; default: the ad configuration's

  // Run-time state:
  AdLoadState interstitialAdLoadState = AdLoadState::None;
  AdLoadState rewardAdLoadState = AdLoadState::None;
  AdLoadState bannerLoadState = AdLoadState::None;
  float adFailedRetryDelay = 10;  // seconds; the back-off's step
  int interstitialFailures = 0;   // consecutive failed interstitial loads
  int rewardedMisses = 0;         // consecutive times no rewarded video came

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
  // Asks for the next interstitial or rewarded video after `delay` seconds, unless one is already
  // waiting or the back-off has given up (a negative delay).
  void ScheduleInterstitialLoad(float delay);
  void ScheduleRewardedLoad(float delay);
  bool isRewardAdReady_IronSource();
  bool showRewardAd_IronSource();
  void loadbannerAd_IronSource();
  void showbanner_IronSource();
  void hidebanner_IronSource();
  void destroybanner_IronSource();

 private:
  void Subscribe();
  engine::Routine DelayedInterstitialLoad(float delay);
  float BackOff(const char* kind, int failures);
  void NoteRewardedAvailability(bool available);

  bool started_ = false;
  bool subscribed_ = false;
  engine::RoutineHandle pendingInterstitial_;
  engine::RoutineHandle pendingRewarded_;
  int rewardedAvailability_ = -1;  // the availability last logged: -1 none yet, else 0 or 1
};

// Carried beside the mediation bridge; it has no behaviour.
class RewardedAdViewer_IronSource : public engine::Component {};
