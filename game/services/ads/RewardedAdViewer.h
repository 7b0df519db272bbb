#pragma once

#include "engine/core/Event.h"
#include "game/services/ads/FullScreenAdViewer.h"

// The rewarded ad of one placement on the ad network route: loads once the ad network has started,
// shows on request and pays the handlers subscribed to OnRewardEarned once, loads the next at once
// after a close and backs off after failed loads. Instance is the one made last.
class RewardedAdViewer : public FullScreenAdViewer {
 public:
  static constexpr const char* ADTestUnitId = "test-unit/rewarded";

  // Run-time state:
  // The reward handlers of the ad being shown; all are removed once the reward is paid.
  engine::Event<> OnRewardEarned;

  static RewardedAdViewer* Instance();

  void OnCreate() override;
  void OnDestroy() override;

  void LoadRewardedAd() { LoadAd(); }
  void LoadRewardedAd(float delay) { LoadAd(delay); }
  // True when the ad started showing; otherwise a load may start and the answer is false.
  bool ShowRewardedAd();
  // What the reward callback does, without its log line.
  void OnRewardEarnedCallback();

 protected:
  std::string_view Kind() const override { return "Rewarded"; }
  std::string LoadSubject() const override;
  const char* TestUnitId() const override { return ADTestUnitId; }
  float RequestDelay() const override { return 0; }
  void Request(const std::string& unitId, const engine::AdRequestTags& tags,
               std::function<void(std::shared_ptr<engine::FullScreenAd>, std::string)> done) override;
  void ReloadAfterClose() override { LoadAd(); }
  void ShowLoaded(engine::FullScreenAd& ad) override;
};
