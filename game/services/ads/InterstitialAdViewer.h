#pragma once

#include "game/services/ads/FullScreenAdViewer.h"

// The interstitial of one placement on the ad network route: loads once the ad network has started,
// shows on request, loads the next one 5 s after a close and backs off after failed loads. One
// instance at a time: a second one destroys its object.
class InterstitialAdViewer : public FullScreenAdViewer {
 public:
  static constexpr const char* TestAdId = "test-unit/interstitial";

  // Run-time state:
  float LastInterstitialShownTime = 0;  // game seconds at creation and at each show

  static InterstitialAdViewer* Instance();

  void OnCreate() override;
  void OnDestroy() override;

  void LoadInterstitialAd() { LoadAd(); }
  void LoadInterstitialAd(float delay) { LoadAd(delay); }
  // True when the ad started showing; otherwise a load may start and the answer is false.
  bool ShowInterstitialAd();
  int ShowCount() const { return showCount_; }

 protected:
  std::string_view Kind() const override { return "Interstitial"; }
  const char* TestUnitId() const override { return TestAdId; }
  float RequestDelay() const override { return 2; }
  void Request(const std::string& unitId, const engine::AdRequestTags& tags,
               std::function<void(std::shared_ptr<engine::FullScreenAd>, std::string)> done) override;
  void ReloadAfterClose() override { LoadAd(5); }
  void ShowLoaded(engine::FullScreenAd& ad) override;

 private:
  bool duplicate_ = false;
  int showCount_ = 0;
};
