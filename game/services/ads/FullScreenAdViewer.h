#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdLoadState.h"
#include "game/services/ads/AdsPreferencesSO.h"

namespace engine {
class FullScreenAd;
struct AdRequestTags;
}  // namespace engine

// What the interstitial and rewarded viewers share: the load, wait, retry and reload machine of one
// full-screen ad of the ad network. Every request waits until the ad network has started (the
// consent outcome allowed ads), so no viewer, however it was made, asks for an ad before. Failed
// loads back off (AdRetry); a close reloads as the kind says.
class FullScreenAdViewer : public engine::Component {
 public:
  static constexpr int maxAdFailedRetryCount = 5;

  // Content fields (keys as named):
  AdInfo adData;  // the ad unit served; the orchestrator hands it over when it makes the viewer

  // Run-time state:
  AdLoadState adLoadState = AdLoadState::None;
  float adFailedRetryDelay = 10;  // seconds; the back-off's step
  int adFailedRetryCounter = 0;   // consecutive failed loads

  void VisitFields(engine::FieldVisitor& v) override;

  void SetData(const AdInfo& info) { adData = info; }
  AdLoadState State() const { return adLoadState; }
  bool IsAdLoaded() const { return ad_ && adLoadState == AdLoadState::Loaded; }
  // The first load of a viewer: the same as a load now, which waits for the ad network anyway.
  void StartLoadingAd() { LoadAd(); }
  // A load now (after the kind's short delay); replaces a reload still waiting out its delay.
  void LoadAd();
  // A load after `delay` seconds, unless one is running, an ad is loaded, one is already waiting or
  // the back-off has given up (a negative delay).
  void LoadAd(float delay);
  float GetDelayForReloadingAfterFail();

 protected:
  // "Interstitial" or "Rewarded": the log lines' subject.
  virtual std::string_view Kind() const = 0;
  // The subject of the load lines (the rewarded viewer adds its placement).
  virtual std::string LoadSubject() const;
  virtual const char* TestUnitId() const = 0;
  // How long a load now waits before its request.
  virtual float RequestDelay() const = 0;
  // Asks the ad network for an ad of this kind.
  virtual void Request(const std::string& unitId, const engine::AdRequestTags& tags,
                       std::function<void(std::shared_ptr<engine::FullScreenAd>, std::string)> done) = 0;
  // What a close starts: the next load, now or later.
  virtual void ReloadAfterClose() = 0;

  // The checks every show makes: true when `ShowLoaded` ran; otherwise a load may start.
  bool Show();
  // Shows the loaded ad (state Showing already set).
  virtual void ShowLoaded(engine::FullScreenAd& ad) = 0;

 private:
  engine::Routine LoadRoutine(float delay);
  void OnLoaded(std::shared_ptr<engine::FullScreenAd> ad, const std::string& error);
  void RegisterEventHandlers(engine::FullScreenAd& ad);
  void RegisterReloadHandler(engine::FullScreenAd& ad);
  std::string UnitId() const;
  std::string LowerKind() const;

  engine::RoutineHandle pendingLoad_;
  std::shared_ptr<engine::FullScreenAd> ad_;
};
