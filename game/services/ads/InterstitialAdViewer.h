#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/core/util/SingletonComponent.h"
#include "game/services/ads/AdLoadState.h"
#include "game/services/ads/AdsPreferencesSO.h"

namespace engine {
class FullScreenAd;
}

// The interstitial of one placement on the ad network route: loads once the ad network has started,
// shows on request, loads the next one 5 s after a close and backs off after failed loads. One
// instance at a time: a second one destroys its object.
class InterstitialAdViewer : public Orvel::GameUtils::SingletonComponent<InterstitialAdViewer> {
 public:
  static constexpr const char* TestAdId = "test-unit/interstitial";
  static constexpr int maxAdFailedRetryCount = 5;

  // Content fields (keys as named):
  AdInfo adData;  // the ad unit served; the orchestrator hands it over when it makes the viewer

  // Run-time state:
  float LastInterstitialShownTime = 0;  // game seconds at creation and at each show
  AdLoadState adLoadState = AdLoadState::None;
  float adFailedRetryDelay = 10;  // seconds; the back-off's step
  int adFailedRetryCounter = 0;   // consecutive failed loads

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;

  void SetData(const AdInfo& info) { adData = info; }
  AdLoadState State() const { return adLoadState; }
  bool IsAdLoaded() const;
  // Waits until the ad network has started, then loads.
  void StartLoadingAd();
  void LoadInterstitialAd();
  void LoadInterstitialAd(float delay);
  // True when the ad started showing; otherwise a load may start and the answer is false.
  bool ShowInterstitialAd();
  float GetDelayForReloadingAfterFail();
  int ShowCount() const { return showCount_; }

 private:
  engine::Routine LoadRoutine(float delay);
  engine::Routine WaitForNetworkStart();
  void OnLoaded(std::shared_ptr<engine::FullScreenAd> ad, const std::string& error);
  void RegisterEventHandlers(engine::FullScreenAd& ad);
  void RegisterReloadHandler(engine::FullScreenAd& ad);
  std::string UnitId() const;

  engine::RoutineHandle pendingLoad_;

  std::shared_ptr<engine::FullScreenAd> interstitialAd_;
  bool duplicate_ = false;
  int showCount_ = 0;
};
