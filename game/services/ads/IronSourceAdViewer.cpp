/*
 * Turns the mediation network's callbacks into three load states and the ad layer's static events,
 * and turns the game's requests into network calls. Subscribing happens on enable, but loads are
 * skipped until InitializeIronSource has run. Interstitial and rewarded loads share one pattern: a
 * close or a failure schedules a delayed routine, whose handle doubles as the "already waiting"
 * flag. Interstitials also load on demand from the readiness check, while a rewarded readiness
 * check only reports. The handlers capture this, so they must be removed before the component
 * goes.
 */
#include "game/services/ads/IronSourceAdViewer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/MediationNetwork.h"
#include "game/services/ads/AdRetry.h"
#include "game/services/ads/AdsHandler.h"

namespace {

// The enum's numeric value is the index, so this list must keep the enumerators' order and have an
// entry for each of them.
const char* StateName(AdLoadState state) {
  constexpr const char* names[] = {"None", "Loading", "Loaded", "Failed", "Showing", "Rewarded"};
  return names[static_cast<int>(state)];
}

}  // namespace

IronSourceAdViewer* IronSourceAdViewer::instance() { return engine::ServiceSlot<IronSourceAdViewer>::Get(); }

void IronSourceAdViewer::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, appKey); }

void IronSourceAdViewer::OnCreate() {
  // A bridge created later takes the slot over from an earlier one.
  engine::ServiceSlot<IronSourceAdViewer>::Set(this);
  GetWorld().System<engine::MediationNetwork>().ValidateIntegration();
  GetWorld().GetLog().Info("IronSource: integration checked");
}

void IronSourceAdViewer::OnEnable() { Subscribe(); }

void IronSourceAdViewer::OnDestroy() {
  // The handlers hold a raw this, so a network event after destruction would reach a dead object
  // if they stayed subscribed.
  if (subscribed_) {
    engine::MediationNetwork& sdk = GetWorld().System<engine::MediationNetwork>();
    // The events are removed in groups because a braced list needs a single element type: these
    // two carry no argument, the next group carries one string, and the reward event carries two.
    for (auto* e : {&sdk.SdkInitializationCompletedEvent, &sdk.RewardedVideoOnAdUnavailable})
      e->RemoveOwner(this);
    for (auto* e : {&sdk.ImpressionDataReadyEvent, &sdk.RewardedVideoOnAdAvailable, &sdk.RewardedVideoOnAdOpenedEvent,
                    &sdk.RewardedVideoOnAdClosedEvent, &sdk.InterstitialOnAdReadyEvent, &sdk.InterstitialOnAdLoadFailed,
                    &sdk.InterstitialOnAdClosedEvent, &sdk.BannerOnAdLoadedEvent, &sdk.BannerOnAdLoadFailedEvent})
      e->RemoveOwner(this);
    sdk.RewardedVideoOnAdRewardedEvent.RemoveOwner(this);
  }
  // A newer bridge may own the slot by now; clearing it unconditionally would leave the game
  // without that one.
  if (instance() == this) engine::ServiceSlot<IronSourceAdViewer>::Clear();
}

void IronSourceAdViewer::Subscribe() {
  // Enabling can happen more than once. A second set of handlers would count each miss twice and
  // run each close twice.
  if (subscribed_) return;
  subscribed_ = true;
  engine::MediationNetwork& sdk = GetWorld().System<engine::MediationNetwork>();
  engine::Log* log = &GetWorld().GetLog();
  sdk.SdkInitializationCompletedEvent.Add(this, [log] { log->Info("IronSource: SDK initialization completed"); });
  sdk.ImpressionDataReadyEvent.Add(this, [log](std::string data) { log->Infof("IronSource: impression data {}", data); });
  sdk.RewardedVideoOnAdAvailable.Add(this, [this, log](std::string info) {
    log->Infof("IronSource: rewarded video available {}", info);
    rewardedMisses = 0;
  });
  sdk.RewardedVideoOnAdUnavailable.Add(this, [this, log] {
    log->Info("IronSource: rewarded video unavailable");
    // While an ad is on screen, unavailability is not counted as a miss; the close handler asks
    // for the next video instead.
    if (rewardAdLoadState == AdLoadState::Showing) return;
    ++rewardedMisses;
    ScheduleRewardedLoad(BackOff("Rewarded video", rewardedMisses));
  });
  sdk.RewardedVideoOnAdOpenedEvent.Add(this, [log](std::string info) { log->Infof("IronSource: rewarded video opened {}", info); });
  sdk.RewardedVideoOnAdClosedEvent.Add(this, [this, log](std::string) {
    log->Info("IronSource: rewarded video closed");
    // The state is reset before the closed event goes out, so its handlers already see None. After
    // a paid reward this also ends the Rewarded state.
    rewardAdLoadState = AdLoadState::None;
    AdsHandler::AdClosedEvent().Invoke();
    ScheduleRewardedLoad(RELOAD_AFTER_CLOSE_SECONDS);
  });
  sdk.RewardedVideoOnAdRewardedEvent.Add(this, [this, log](std::string placement, std::string info) {
    // A subscription serves one reward.
    engine::Event<> handlers = AdsHandler::AdCompletedEvent();
    // The handlers are copied and the event emptied before the copy runs. A handler that
    // subscribes again while it runs is therefore kept for the next reward; clearing afterwards
    // would drop it.
    AdsHandler::AdCompletedEvent().RemoveAll();
    handlers.Invoke();
    rewardAdLoadState = AdLoadState::Rewarded;
    log->Infof("IronSource: rewarded on placement {} with {}; state {}", placement, info, StateName(rewardAdLoadState));
  });
  sdk.InterstitialOnAdReadyEvent.Add(this, [this, log](std::string) {
    log->Info("IronSource: interstitial ready");
    interstitialAdLoadState = AdLoadState::Loaded;
    // A successful load ends the run of failures, so the next failure starts the back-off from its
    // first step.
    interstitialFailures = 0;
  });
  sdk.InterstitialOnAdLoadFailed.Add(this, [this, log](std::string error) {
    log->Infof("IronSource: interstitial failed to load: {}", error);
    // Leaving Loading matters here: LoadInterstitialAd returns early in that state, so the retry
    // scheduled below would otherwise do nothing.
    interstitialAdLoadState = AdLoadState::Failed;
    ++interstitialFailures;
    ScheduleInterstitialLoad(BackOff("Interstitial", interstitialFailures));
  });
  sdk.InterstitialOnAdClosedEvent.Add(this, [this, log](std::string) {
    log->Infof("IronSource: interstitial closed; state was {}", StateName(interstitialAdLoadState));
    interstitialAdLoadState = AdLoadState::None;
    log->Infof("IronSource: interstitial state now {}", StateName(interstitialAdLoadState));
    ScheduleInterstitialLoad(RELOAD_AFTER_CLOSE_SECONDS);
  });
  sdk.BannerOnAdLoadedEvent.Add(this, [this, log](std::string) {
    bannerLoadState = AdLoadState::Loaded;
    log->Info("IronSource: banner loaded");
  });
  sdk.BannerOnAdLoadFailedEvent.Add(this, [this, log](std::string error) {
    bannerLoadState = AdLoadState::Failed;
    log->Infof("IronSource: banner failed to load: {}", error);
  });
}

void IronSourceAdViewer::InitializeIronSource(const std::string& configuredKey) {
  // A key from the content field wins over the argument. An adopted argument is stored in the
  // field, so a later call with another key keeps the first one.
  if (appKey.empty()) appKey = configuredKey;
  if (appKey.empty()) GetWorld().GetLog().Warning("IronSource: no application key is configured");
  engine::MediationNetwork& sdk = GetWorld().System<engine::MediationNetwork>();
  // The child-directed flag is set before Init so that it is already in place when the network
  // starts.
  sdk.SetMetaData("is_child_directed", "true");
  sdk.Init(appKey);
  // This opens the load methods at once; they do not wait for the initialization-completed event,
  // which is only logged.
  started_ = true;
  GetWorld().GetLog().Infof("IronSource: starting with key {}", appKey);
}

void IronSourceAdViewer::LoadInterstitialAd() {
  // One request at a time: a readiness check while one runs asks for nothing more.
  if (!started_ || interstitialAdLoadState == AdLoadState::Loading) return;
  GetWorld().System<engine::MediationNetwork>().LoadInterstitial();
  interstitialAdLoadState = AdLoadState::Loading;
  GetWorld().GetLog().Info("IronSource: loading interstitial");
}

// The query has side effects: it can change the state and start a load. While a delayed load is
// waiting it starts none, because otherwise frequent polling would cut the back-off short.
bool IronSourceAdViewer::isInterstitialReady_ironSource() {
  engine::MediationNetwork& sdk = GetWorld().System<engine::MediationNetwork>();
  if (sdk.IsInterstitialReady())
    interstitialAdLoadState = AdLoadState::Loaded;
  else if (!pendingInterstitial_)
    LoadInterstitialAd();
  return sdk.IsInterstitialReady();
}

void IronSourceAdViewer::ScheduleInterstitialLoad(float delay) {
  // A request made while another waits is dropped, not queued, and the first delay stands. With 5
  // seconds pending after a close, a call asking for 20 seconds changes nothing.
  if (delay < 0 || pendingInterstitial_) return;
  pendingInterstitial_ = StartRoutine(DelayedInterstitialLoad(delay));
}

engine::Routine IronSourceAdViewer::DelayedInterstitialLoad(float delay) {
  co_await engine::WaitUnscaledSeconds(delay);
  // The handle is cleared before the load, so that a failure of this load can schedule the next
  // attempt. Left set, it would block every later schedule and also the load in the readiness
  // check.
  pendingInterstitial_ = {};
  LoadInterstitialAd();
}

void IronSourceAdViewer::ScheduleRewardedLoad(float delay) {
  // This is the same rule as for interstitials, with a separate handle, so the two kinds never
  // hold each other up.
  if (delay < 0 || pendingRewarded_) return;
  pendingRewarded_ = StartRoutine(LoadRewardAd(delay));
}

float IronSourceAdViewer::BackOff(const char* kind, int failures) {
  // The step and the limit are shared by both kinds, but each passes its own failure count. A
  // negative result means giving up, which the Schedule methods honour by starting no routine.
  return DelayForReloadingAfterFail(GetWorld().GetLog(), kind, adFailedRetryDelay, failures, maxAdFailedRetryCount);
}

void IronSourceAdViewer::showinterstitial_IronSource() {
  // A show request with nothing ready may start a load through this check, but the ad is not shown
  // later by itself; the caller has to ask again.
  if (!isInterstitialReady_ironSource()) return;
  GetWorld().System<engine::MediationNetwork>().ShowInterstitial();
  interstitialAdLoadState = AdLoadState::Showing;
  GetWorld().GetLog().Info("IronSource: showing interstitial");
}

engine::Routine IronSourceAdViewer::LoadRewardAd(float delaytime) {
  co_await engine::WaitUnscaledSeconds(delaytime);
  pendingRewarded_ = {};
  // The check comes after the wait, so a network started during the delay still gets its request.
  // If it has not started, the routine ends without scheduling another.
  if (!started_) co_return;
  GetWorld().System<engine::MediationNetwork>().LoadRewardedVideo();
  GetWorld().GetLog().Info("IronSource: loading rewarded video");
}

bool IronSourceAdViewer::isRewardAdReady_IronSource() {
  const bool available = GetWorld().System<engine::MediationNetwork>().IsRewardedVideoAvailable();
  NoteRewardedAvailability(available);
  // When no video is available the state keeps its earlier value, and no load is requested here.
  if (available) rewardAdLoadState = AdLoadState::Loaded;
  return available;
}

void IronSourceAdViewer::NoteRewardedAvailability(bool available) {
  // Screens ask every frame: the line is written when the answer changes.
  if (rewardedAvailability_ == static_cast<int>(available)) return;
  rewardedAvailability_ = static_cast<int>(available);
  GetWorld().GetLog().Infof("IronSource: rewarded video available: {}", available);
}

bool IronSourceAdViewer::showRewardAd_IronSource() {
  engine::MediationNetwork& sdk = GetWorld().System<engine::MediationNetwork>();
  if (!sdk.IsRewardedVideoAvailable()) return false;
  GetWorld().GetLog().Info("IronSource: showing rewarded video");
  // Showing is set before the network call, so an unavailable event raised during the show is
  // already ignored by the miss counter.
  rewardAdLoadState = AdLoadState::Showing;
  sdk.ShowRewardedVideo();
  AdsHandler::AdShowEvent().Invoke();
  return true;
}

void IronSourceAdViewer::loadbannerAd_IronSource() {
  if (!started_) return;
  // The request is for a 320 by 50 banner at the top. bannerLoadState is left alone here; the
  // loaded and failed handlers set it when the answer arrives.
  GetWorld().System<engine::MediationNetwork>().LoadBanner(320, 50, "top", BANNER_PLACEMENT);
  GetWorld().GetLog().Info("IronSource: loading banner");
}

void IronSourceAdViewer::showbanner_IronSource() {
  GetWorld().System<engine::MediationNetwork>().DisplayBanner();
  GetWorld().GetLog().Info("IronSource: showing banner");
}

void IronSourceAdViewer::hidebanner_IronSource() {
  GetWorld().System<engine::MediationNetwork>().HideBanner();
  GetWorld().GetLog().Info("IronSource: hiding banner");
}

void IronSourceAdViewer::destroybanner_IronSource() {
  GetWorld().System<engine::MediationNetwork>().DestroyBanner();
  GetWorld().GetLog().Info("IronSource: destroying banner");
}

ENGINE_REGISTER_TYPE(IronSourceAdViewer, "IronSourceAdViewer");
ENGINE_REGISTER_TYPE(RewardedAdViewer_IronSource, "RewardedAdViewer_IronSource");
