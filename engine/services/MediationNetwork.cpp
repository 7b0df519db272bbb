/*
 * Plays an ad network from configured outcomes: calls are recorded with OutsideServices, and
 * results come back later as events raised from delayed replies. A load settles its outcome when
 * it is called but publishes it when its reply runs, setting a ready flag for the full-screen
 * formats. Showing an ad uses up that flag and keeps the ad on screen until a timed reply or
 * CloseShownAd closes it. Init has to be called before a load can fill, and the replies capture
 * this, so the object must outlive them.
 */
#include "engine/services/MediationNetwork.h"

#include "engine/core/World.h"
#include "engine/services/NetworkReachability.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {
constexpr const char* kSection = "mediation";
const std::string kAdInfo = "{\"adNetwork\": \"Mediated\"}";
}  // namespace

void MediationNetwork::SetMetaData(const std::string& key, const std::string& value) {
  world_.System<OutsideServices>().Record(kSection, "setMetaData", {{"key", key}, {"value", value}});
}

void MediationNetwork::ValidateIntegration() {
  world_.System<OutsideServices>().Record(kSection, "validateIntegration");
  world_.GetLog().Info("Mediation integration: every adapter is integrated");
}

void MediationNetwork::Init(const std::string& appKey) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "init", {{"appKey", appKey}});
  // Set at once, while initialized_ waits for the reply, so a load made in between already passes
  // the first check in NextLoadFills.
  initRequested_ = true;
  services.Reply(services.Number(kSection, "startSeconds", 0.1), [this] {
    initialized_ = true;
    SdkInitializationCompletedEvent.Invoke();
  });
}

// The first check that applies decides the load. attempts is the caller's counter for the format
// and goes up only once the network is started and on line, so loads refused earlier do not use up
// the configured failures. With "failures" at 2, attempts 0 and 1 give "no fill" and the third
// load goes on to the "fill" flag. error is written only when the result is false.
bool MediationNetwork::NextLoadFills(const std::string& format, int& attempts, std::string& error) {
  OutsideServices& services = world_.System<OutsideServices>();
  // Loads asked for while the start is under way wait for it, as the real network's do.
  if (!initRequested_) error = "the mediation network has not been started";
  else if (!world_.System<NetworkReachability>().Online()) error = "no network connection";
  else if (attempts++ < static_cast<int>(services.Number(kSection, format + ".failures", 0))) error = "no fill";
  else if (!services.Flag(kSection, format + ".fill", true)) error = "no fill";
  else return true;
  return false;
}

void MediationNetwork::LoadInterstitial() {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "loadInterstitial");
  std::string error;
  // The outcome is fixed here, so losing the connection during the load time does not change it.
  // The ready flag moves only when the reply runs, and a failed load also clears an ad that was
  // ready before.
  const bool fills = NextLoadFills("interstitial", interstitialLoads_, error);
  services.Reply(services.Number(kSection, "interstitial.loadSeconds", 0.5), [this, fills, error] {
    interstitialReady_ = fills;
    if (fills)
      InterstitialOnAdReadyEvent.Invoke(kAdInfo);
    else
      InterstitialOnAdLoadFailed.Invoke(error);
  });
}

void MediationNetwork::ShowInterstitial() {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "showInterstitial");
  // Without a ready ad the call leaves only its record: no event is raised and no show is counted.
  if (!interstitialReady_) return;
  // One load serves one show; the next show needs another load to fill first.
  interstitialReady_ = false;
  interstitialOnScreen_ = true;
  ++interstitialShows_;
  // Even with no delay this goes through the reply list, so listeners hear of the impression after
  // ShowInterstitial has returned, not inside it.
  services.Reply(0, [this] { ImpressionDataReadyEvent.Invoke(kAdInfo); });
  const double seconds = services.Number(kSection, "interstitial.showSeconds", 3);
  if (seconds > 0) services.Reply(seconds, [this] { CloseInterstitial(); });
}

void MediationNetwork::CloseInterstitial() {
  // The timer and CloseShownAd can both arrive for one showing; the flag lets the first through
  // and turns the second away. It is cleared before the event, so a listener already sees the ad
  // as gone.
  if (!interstitialOnScreen_) return;
  interstitialOnScreen_ = false;
  InterstitialOnAdClosedEvent.Invoke(kAdInfo);
}

void MediationNetwork::LoadRewardedVideo() {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "loadRewardedVideo");
  std::string error;
  const bool fills = NextLoadFills("rewarded", rewardedLoads_, error);
  // The unavailable event has no argument, so the error text is not captured here, unlike in the
  // other two formats.
  services.Reply(services.Number(kSection, "rewarded.loadSeconds", 0.5), [this, fills] {
    rewardedAvailable_ = fills;
    if (fills)
      RewardedVideoOnAdAvailable.Invoke(kAdInfo);
    else
      RewardedVideoOnAdUnavailable.Invoke();
  });
}

void MediationNetwork::ShowRewardedVideo() {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "showRewardedVideo");
  if (!rewardedAvailable_) return;
  rewardedAvailable_ = false;
  rewardedOnScreen_ = true;
  ++rewardedShows_;
  services.Reply(0, [this] { RewardedVideoOnAdOpenedEvent.Invoke(kAdInfo); });
  const double seconds = services.Number(kSection, "rewarded.showSeconds", 5);
  if (seconds > 0) services.Reply(seconds, [this] { CloseRewarded(); });
}

void MediationNetwork::CloseRewarded() {
  if (!rewardedOnScreen_) return;
  rewardedOnScreen_ = false;
  // The reward is given however the ad was closed, by timer or by CloseShownAd, and comes before
  // the closed event, so a listener to the latter can already count on it.
  RewardedVideoOnAdRewardedEvent.Invoke("DefaultRewardedVideo", kAdInfo);
  RewardedVideoOnAdClosedEvent.Invoke(kAdInfo);
}

void MediationNetwork::LoadBanner(int width, int height, const std::string& position, const std::string& placement) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "loadBanner",
                  {{"width", std::to_string(width)}, {"height", std::to_string(height)}, {"position", position},
                   {"placement", placement}});
  std::string error;
  const bool fills = NextLoadFills("banner", bannerLoads_, error);
  // Banners keep no ready flag: the result is told only through the events, and DisplayBanner does
  // not look at it.
  services.Reply(services.Number(kSection, "banner.loadSeconds", 0.5), [this, fills, error] {
    if (fills)
      BannerOnAdLoadedEvent.Invoke(kAdInfo);
    else
      BannerOnAdLoadFailedEvent.Invoke(error);
  });
}

void MediationNetwork::DisplayBanner() {
  world_.System<OutsideServices>().Record(kSection, "displayBanner");
  bannerVisible_ = true;
}

void MediationNetwork::HideBanner() {
  world_.System<OutsideServices>().Record(kSection, "hideBanner");
  bannerVisible_ = false;
}

void MediationNetwork::DestroyBanner() {
  world_.System<OutsideServices>().Record(kSection, "destroyBanner");
  bannerVisible_ = false;
}

bool MediationNetwork::CloseShownAd() {
  // One call closes at most one ad, the interstitial first; if both kinds are on screen, the
  // rewarded video needs a second call.
  if (interstitialOnScreen_) {
    CloseInterstitial();
    return true;
  }
  if (rewardedOnScreen_) {
    CloseRewarded();
    return true;
  }
  return false;
}

}  // namespace engine
