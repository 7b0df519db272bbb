#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/util/SingletonComponent.h"
#include "game/services/ads/AdLoadState.h"
#include "game/services/ads/AdsPreferencesSO.h"

namespace engine {
class FullScreenAd;
}

// The rewarded ad of one placement on the ad network route: loads once the ad network has started,
// shows on request and pays the handlers subscribed to OnRewardEarned once, loads the next at once
// after a close and backs off after failed loads. Instance is the one made last.
class RewardedAdViewer : public Orvel::GameUtils::SingletonComponent<RewardedAdViewer> {
 public:
  static constexpr const char* ADTestUnitId = "test-unit/rewarded";
  static constexpr int maxAdFailedRetryCount = 5;

  // Content fields (keys as named):
  AdInfo adData;  // the ad unit served; the orchestrator hands it over when it makes the viewer

  // Run-time state:
  AdLoadState adLoadState = AdLoadState::None;
  float adFailedRetryDelay = 10;  // seconds; the back-off's step
  int adFailedRetryCounter = 0;   // consecutive failed loads
  // The reward handlers of the ad being shown; all are removed once the reward is paid.
  engine::Event<> OnRewardEarned;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;

  void SetData(const AdInfo& info) { adData = info; }
  AdLoadState State() const { return adLoadState; }
  bool IsAdLoaded() const;
  void StartLoadingAd();
  void LoadRewardedAd();
  void LoadRewardedAd(float delay);
  // True when the ad started showing; otherwise a load may start and the answer is false.
  bool ShowRewardedAd();
  float GetDelayForReloadingAfterFail();
  // What the reward callback does, without its log line.
  void OnRewardEarnedCallback();

 private:
  engine::Routine LoadRoutine(float delay);
  engine::Routine WaitForNetworkStart();
  void OnLoaded(std::shared_ptr<engine::FullScreenAd> ad, const std::string& error);
  void RegisterEventHandlers(engine::FullScreenAd& ad);
  void RegisterReloadHandler(engine::FullScreenAd& ad);
  std::string UnitId() const;

  engine::RoutineHandle pendingLoad_;
  std::string PlacementName() const;

  std::shared_ptr<engine::FullScreenAd> rewardedAd_;
};
