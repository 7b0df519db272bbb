#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

class AdNetwork;

enum class AdFormat { Banner, Interstitial, Rewarded };

// The tags every request carries: child-directed treatment and under the age of consent.
struct AdRequestTags {
  bool childDirected = false;
  bool underAgeOfConsent = false;
};

struct AdapterStatus {
  std::string name;
  bool ready = false;
};

// A loaded interstitial or rewarded ad of the ad network stand-in. Its events arrive on the main
// thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdNetwork& network, AdFormat format, std::string unit);

  Event<double, std::string> OnAdPaid;  // value, currency code
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<std::string> OnAdFullScreenContentFailed;

  AdFormat Format() const { return format_; }
  const std::string& Unit() const { return unit_; }
  std::string ResponseInfo() const;
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  // Opens the ad; a rewarded ad calls onReward (reward type, amount) when the user earned it.
  void Show(std::function<void(std::string, double)> onReward = {});
  void Destroy();
  bool OnScreen() const { return onScreen_; }

 private:
  friend class AdNetwork;
  void Close();

  AdNetwork& network_;
  AdFormat format_;
  std::string unit_;
  bool shown_ = false, destroyed_ = false, onScreen_ = false;
  std::function<void(std::string, double)> onReward_;
};

// A banner view of the ad network stand-in: loaded hidden, shown and hidden on request.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(AdNetwork& network, std::string unit, int widthDp, int heightDp, int position);

  Event<> OnBannerAdLoaded;
  Event<std::string> OnBannerAdLoadFailed;
  Event<double, std::string> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;

  void LoadAd(const AdRequestTags& request);
  void Show();
  void Hide();
  void Destroy();
  bool Visible() const { return visible_ && !destroyed_; }
  bool Destroyed() const { return destroyed_; }
  float GetWidthInPixels() const;
  float GetHeightInPixels() const;
  std::string ResponseInfo() const;
  int Position() const { return position_; }

 private:
  AdNetwork& network_;
  std::string unit_;
  int widthDp_, heightDp_, position_;
  bool visible_ = false, destroyed_ = false, loaded_ = false;
};

// Stand-in for the ad network SDK. It starts, loads and shows ads as the outcomes say and records
// every call; every callback and ad event reaches the game on the main thread. Outcomes, section
// "adNetwork":
//   "startSeconds"  number, default 0.1: how long the start takes
//   "adapters"      object of adapter name to ready (bool), default {"Network": true}
//   "interstitial", "rewarded", "banner": per format:
//     "fill"        bool, default true: loads succeed (once the first "failures" loads have failed)
//     "failures"    number, default 0: how many loads fail first
//     "loadSeconds" number, default 0.5
//     "showSeconds" number (full-screen formats), default 3 (interstitial) or 5 (rewarded): time on
//                   screen before the ad closes itself; 0 keeps it open until CloseShownAd
//     "showFails"   bool, default false: the ad fails to open
//     "heightPixels" number (banner): the loaded banner's height; default its size in pixels
class AdNetwork : public EngineSystem {
 public:
  explicit AdNetwork(World& world) : EngineSystem(world) {}

  void SetEventsOnMainThread(bool enabled);
  void SetRequestConfiguration(const AdRequestTags& tags);
  const AdRequestTags& RequestConfiguration() const { return configuration_; }
  void Initialize(std::function<void(std::vector<AdapterStatus>)> done);
  bool Initialized() const { return initialized_; }

  using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, std::string error)>;
  void LoadInterstitial(const std::string& unit, const AdRequestTags& request, FullScreenLoaded done);
  void LoadRewarded(const std::string& unit, const AdRequestTags& request, FullScreenLoaded done);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, int widthDp, int heightDp, int position);

  // The full-screen ad on screen, or none; closing it is the player's tap on its close button.
  std::shared_ptr<FullScreenAd> OnScreen() const { return onScreen_.lock(); }
  bool CloseShownAd();
  int Shows(AdFormat format) const { return shows_[static_cast<int>(format)]; }

 private:
  friend class FullScreenAd;
  friend class BannerView;
  static const char* FormatName(AdFormat format);
  // Whether the next load of the format fills; counts the load.
  bool NextLoadFills(AdFormat format, std::string& error);
  void Load(AdFormat format, const std::string& unit, const AdRequestTags& request, FullScreenLoaded done);

  AdRequestTags configuration_;
  bool initialized_ = false;
  int loads_[3] = {0, 0, 0};
  int shows_[3] = {0, 0, 0};
  std::weak_ptr<FullScreenAd> onScreen_;
};

}  // namespace engine
