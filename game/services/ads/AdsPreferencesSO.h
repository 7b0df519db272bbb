#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "game/services/ads/AdPlacements.h"

namespace engine {
class FieldVisitor;
class Log;
}  // namespace engine

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };
enum class BannerAdSizeEnum { Banner = 0, MediumRectangle = 2, LeaderBoard = 4, AdaptiveBanner = 5 };
// Where the ad network places a banner on the screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner size in density-independent pixels.
struct BannerSize {
  int width = 320;
  int height = 50;
};

// One ad unit of the ad configuration.
struct AdInfo {
  // Content fields (keys as named):
  AdType adType = AdType::Banner;                          // the format; the list holding the entry decides
  BannerAdSizeEnum bannerAdSize = BannerAdSizeEnum::Banner;  // banner size (banners only); default Banner
  AdPosition adPosition = AdPosition::Top;                 // banner position (banners only); default Top
  AdPlacements placementName = AdPlacements::Default;      // the placement served; key of the viewer tables
  std::string androidAId;                                  // the ad unit id used on the device; default none
  std::string iOSAdId;                                     // unit id of another platform; not read
  std::string amazonAdId;                                  // unit id of another store; not read
  bool loadAtStart = true;                                 // load as soon as the viewer exists; default true

  void VisitFields(engine::FieldVisitor& v);
  const std::string& AdID() const { return androidAId; }
  // The ad network's size for bannerAdSize; an unknown size is logged and gives the standard banner.
  BannerSize BannerAdSize(engine::Log& log, int screenWidthDp) const;
};

// The ad configuration data asset: the ad units per format and placement, and the configuration
// values of the ad services.
class AdsPreferencesSO : public engine::DataAsset {
 public:
  // Content fields (keys as named):
  bool useTestAds = false;                  // load the network's published test units instead; default false
  std::vector<AdInfo> bannerAdData;         // banner units; default none
  std::vector<AdInfo> interstitialAdData;   // interstitial units (one is usable); default none
  std::vector<AdInfo> rewardedAdData;       // rewarded units; default none
  std::string mediationAppKey;              // the mediation network's application key; default none
  std::vector<std::string> testDeviceHashedIds;  // hashed ids of the consent service's test devices; default none

  void VisitFields(engine::FieldVisitor& v) override;
};
