#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/core/util/SingletonComponent.h"
#include "game/services/ads/AdLoadState.h"
#include "game/services/ads/AdsPreferencesSO.h"

namespace engine {
class BannerView;
}

// The banner of one placement on the ad network route: a banner view made once the ad network has
// started, loaded hidden, shown and hidden on request, made again 10 s after a failed load (30 s
// when off line). Instance is the one made last.
class BannerAdViewer : public Orvel::GameUtils::SingletonComponent<BannerAdViewer> {
 public:
  static constexpr const char* TestUnitId = "test-unit/banner";
  static constexpr int maxAdFailedRetryCount = 5;
  static constexpr float _retryDelayAfterError = 10;
  static constexpr float OFFLINE_RETRY_SECONDS = 30;

  // Content fields (keys as named):
  AdInfo adData;  // the ad unit served; the orchestrator hands it over when it makes the viewer

  // Run-time state:
  AdLoadState adLoadState = AdLoadState::None;
  float adFailedRetryDelay = 10;  // seconds; the back-off's step (not used by the banner)
  int adFailedRetryCounter = 0;   // consecutive failed loads

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;

  void SetData(const AdInfo& info) { adData = info; }
  bool IsAdLoaded() const;
  bool IsShowing() const { return isShowing_; }
  float BannerAdHeightInWorldUnits() const { return heightInUnits_; }
  float BannerAdHeightInPixels() const { return heightInPixels_; }
  engine::BannerView* _bannerView() const { return bannerView_.get(); }

  void LoadBannerAd();
  void DestroyAndReload();
  void _CreateBannerView();
  void DestroyAd();
  void _LoadAd();
  void SetAdVisibility(bool visible);
  // The view's width and height in pixels; zeros without a view.
  std::pair<float, float> GetBannerAdSize() const;
  void GetBannerAdHeightInWorldUnits();
  float GetDelayForReloadingAfterFail();

 private:
  engine::Routine LoadWhenStarted(bool destroyFirst);
  void ListenToAdEvents();
  std::string UnitId() const;

  std::shared_ptr<engine::BannerView> bannerView_;
  engine::RoutineHandle adLoadRoutine_;
  bool isShowing_ = false;
  float heightInUnits_ = 0;
  float heightInPixels_ = 0;
};
