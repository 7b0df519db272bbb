#pragma once

#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

// Stand-in for the ad mediation SDK: started with an application key, it loads and shows
// interstitials and rewarded videos and loads banners as the outcomes say, records every call and
// raises its events on the main thread. Outcomes, section "mediation":
//   "startSeconds"  number, default 0.1
//   "interstitial", "rewarded", "banner": per format "fill" (default true), "failures" (default 0),
//   "loadSeconds" (default 0.5) and, for the full-screen formats, "showSeconds" (default 3 and 5;
//   0 keeps the ad open until CloseShownAd)
class MediationNetwork : public EngineSystem {
 public:
  explicit MediationNetwork(World& world) : EngineSystem(world) {}

  Event<> SdkInitializationCompletedEvent;
  Event<std::string> ImpressionDataReadyEvent;
  Event<std::string> RewardedVideoOnAdAvailable;  // ad information
  Event<> RewardedVideoOnAdUnavailable;
  Event<std::string> RewardedVideoOnAdOpenedEvent;
  Event<std::string> RewardedVideoOnAdClosedEvent;
  Event<std::string, std::string> RewardedVideoOnAdRewardedEvent;  // placement, ad information
  Event<std::string> InterstitialOnAdReadyEvent;
  Event<std::string> InterstitialOnAdLoadFailed;  // error
  Event<std::string> InterstitialOnAdClosedEvent;
  Event<std::string> BannerOnAdLoadedEvent;
  Event<std::string> BannerOnAdLoadFailedEvent;

  void SetMetaData(const std::string& key, const std::string& value);
  void ValidateIntegration();
  void Init(const std::string& appKey);
  bool Initialized() const { return initialized_; }

  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady_; }
  void ShowInterstitial();
  void LoadRewardedVideo();
  bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
  void ShowRewardedVideo();
  void LoadBanner(int width, int height, const std::string& position, const std::string& placement);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  bool BannerVisible() const { return bannerVisible_; }

  // Closes the full-screen ad on screen (the player's tap on its close button).
  bool CloseShownAd();
  int InterstitialShows() const { return interstitialShows_; }
  int RewardedShows() const { return rewardedShows_; }

 private:
  bool NextLoadFills(const std::string& format, int& attempts, std::string& error);
  void CloseInterstitial();
  void CloseRewarded();

  bool initialized_ = false, initRequested_ = false;
  bool interstitialReady_ = false, rewardedAvailable_ = false, bannerVisible_ = false;
  bool interstitialOnScreen_ = false, rewardedOnScreen_ = false;
  int interstitialLoads_ = 0, rewardedLoads_ = 0, bannerLoads_ = 0;
  int interstitialShows_ = 0, rewardedShows_ = 0;
};

}  // namespace engine
