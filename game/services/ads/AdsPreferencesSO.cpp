/*
 * Lists the fields of the ad configuration for the field visitor and turns a banner size choice
 * into a width and height in density-independent pixels.
 */
#include "game/services/ads/AdsPreferencesSO.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"

void AdInfo::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, adType);
  ENGINE_FIELD(v, bannerAdSize);
  ENGINE_FIELD(v, adPosition);
  ENGINE_FIELD(v, placementName);
  ENGINE_FIELD(v, androidAId);
  ENGINE_FIELD(v, iOSAdId);
  ENGINE_FIELD(v, amazonAdId);
  ENGINE_FIELD(v, loadAtStart);
}

BannerSize AdInfo::BannerAdSize(engine::Log& log, int screenWidthDp) const {
  switch (bannerAdSize) {
    case BannerAdSizeEnum::Banner: return {320, 50};
    case BannerAdSizeEnum::MediumRectangle: return {300, 250};
    case BannerAdSizeEnum::LeaderBoard: return {728, 90};
    // The anchored adaptive banner: the full width, about a seventh as tall, 50 to 90 high.
    case BannerAdSizeEnum::AdaptiveBanner:
      // Whole-number division, then the limits: a width of 411 gives 411 / 7 = 58, a width of 320
      // gives 45 and is raised to 50, and 800 gives 114 and is cut to 90.
      return {screenWidthDp, std::clamp(screenWidthDp / 7, 50, 90)};
  }
  // Reached by a value the enum skips, such as 1 or 3.
  log.Error("Ad Size Not Proper");
  return {320, 50};
}

void AdsPreferencesSO::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, useTestAds);
  ENGINE_FIELD(v, bannerAdData);
  ENGINE_FIELD(v, interstitialAdData);
  ENGINE_FIELD(v, rewardedAdData);
  ENGINE_FIELD(v, mediationAppKey);
  ENGINE_FIELD(v, testDeviceHashedIds);
}

ENGINE_REGISTER_TYPE(AdsPreferencesSO, "AdsPreferencesSO");
