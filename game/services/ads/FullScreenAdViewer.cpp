/*
 * Drives one full-screen ad through loading, showing and reloading, with adLoadState deciding what
 * each call may do. Both forms of LoadAd start the same routine, which waits out a delay and the
 * ad network's start before the derived class sends the request. The answer comes back to
 * OnLoaded, which either keeps the ad and attaches its listeners or schedules a retry. Show hands
 * a loaded ad to the derived class, and the ad's close or failure event then leads to the next
 * load. At most one waiting load is held, in pendingLoad_.
 */
#include "game/services/ads/FullScreenAdViewer.h"

#include <cctype>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "game/services/ads/AdRetry.h"
#include "game/services/ads/AdsHandler.h"

void FullScreenAdViewer::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, adData); }

std::string FullScreenAdViewer::LoadSubject() const { return std::string(Kind()) + " ad"; }

std::string FullScreenAdViewer::LowerKind() const {
  std::string kind(Kind());
  // The cast to unsigned char matters because std::tolower is undefined for negative character
  // values.
  if (!kind.empty()) kind[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(kind[0])));
  return kind;
}

std::string FullScreenAdViewer::UnitId() const {
  AdsHandler* ads = AdsHandler::Instance();
  const bool test = ads && ads->adData && ads->adData->useTestAds;
  return test ? TestUnitId() : adData.AdID();
}

void FullScreenAdViewer::LoadAd() {
  // A call made off line is dropped, not queued. Unlike the delayed form, this one also goes ahead
  // when an ad is already loaded; LoadRoutine then destroys that ad.
  if (adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable()) return;
  // A request now replaces a reload that is still waiting out its delay.
  if (pendingLoad_) StopRoutine(pendingLoad_);
  GetWorld().GetLog().Infof("Loading the {} ad.", LowerKind());
  // Set before the waits begin, so further calls return at once during the delay and the wait for
  // the ad network.
  adLoadState = AdLoadState::Loading;
  pendingLoad_ = StartRoutine(LoadRoutine(RequestDelay()));
}

void FullScreenAdViewer::LoadAd(float delay) {
  if (adLoadState == AdLoadState::Loading || adLoadState == AdLoadState::Loaded || delay < 0 || pendingLoad_ ||
      !AdsHandler::IsNetworkReachable())
    return;
  GetWorld().GetLog().Infof("Loading the {} ad.", LowerKind());
  // The state keeps its value (None after a close, Failed after a failure) until the delay is over.
  pendingLoad_ = StartRoutine(LoadRoutine(delay));
}

engine::Routine FullScreenAdViewer::LoadRoutine(float delay) {
  co_await engine::WaitUnscaledSeconds(delay);
  // Nothing is asked of the ad network before it has started.
  co_await engine::WaitUntil([] {
    AdsHandler* ads = AdsHandler::Instance();
    return ads && ads->IsInitialized();
  });
  // The waits are over, so the handle is cleared before the request: the delayed LoadAd refuses to
  // run while it is set, and a failed answer relies on that call for its retry.
  pendingLoad_ = {};
  // For a delayed load the state changes only here; a load started at once has been Loading since
  // the call.
  adLoadState = AdLoadState::Loading;
  if (ad_) {
    ad_->Destroy();
    ad_.reset();
  }
  AdsHandler* ads = AdsHandler::Instance();
  // The answer may come after the viewer has been destroyed, so the callback tests a Ref instead
  // of using this.
  engine::Ref<FullScreenAdViewer> self(this);
  Request(UnitId(), ads->RequestTags(), [self](std::shared_ptr<engine::FullScreenAd> ad, std::string error) {
    if (self) self->OnLoaded(std::move(ad), error);
  });
}

void FullScreenAdViewer::OnLoaded(std::shared_ptr<engine::FullScreenAd> ad, const std::string& error) {
  engine::Log& log = GetWorld().GetLog();
  // A null ad means the load failed. The state must leave Loading before the retry is asked for,
  // or LoadAd would ignore it, and the counter is raised first because the delay is worked out
  // from it.
  if (!ad) {
    adLoadState = AdLoadState::Failed;
    ++adFailedRetryCounter;
    log.Errorf("{} failed to load an ad with error : {}", LoadSubject(), error);
    LoadAd(GetDelayForReloadingAfterFail());
    return;
  }
  adLoadState = AdLoadState::Loaded;
  adFailedRetryCounter = 0;
  log.Infof("{} loaded with response : {}", LoadSubject(), ad->ResponseInfo());
  ad_ = std::move(ad);
  // Listeners belong to this one ad object, so each newly loaded ad gets its own set.
  RegisterEventHandlers(*ad_);
  RegisterReloadHandler(*ad_);
}

bool FullScreenAdViewer::Show() {
  engine::Log& log = GetWorld().GetLog();
  // With nothing loaded or on its way, the show turns into a load and also replaces a retry still
  // waiting. While a load is running the call just answers false.
  if (adLoadState == AdLoadState::None || adLoadState == AdLoadState::Failed) {
    log.Warningf("{} ad is not loaded yet. Loading Now!!", Kind());
    LoadAd();
    return false;
  }
  if (adLoadState != AdLoadState::Loading && ad_ && ad_->CanShowAd()) {
    log.Infof("Showing {} ad.", LowerKind());
    // The state is set before the ad is shown, so that a close or failure reported during the call
    // is not overwritten by Showing.
    adLoadState = AdLoadState::Showing;
    ShowLoaded(*ad_);
    return true;
  }
  log.Warningf("{} ad is not ready yet.", Kind());
  return false;
}

// These listeners capture the log and a copy of the kind, not the viewer, so the game's show and
// close events are raised even if the viewer is gone. A failure to open raises neither.
void FullScreenAdViewer::RegisterEventHandlers(engine::FullScreenAd& ad) {
  engine::Log* log = &GetWorld().GetLog();
  const std::string kind(Kind());
  ad.OnAdPaid.Add([log, kind](double value, std::string currency) {
    log->Infof("{} ad paid {} {}.", kind, value, currency);
  });
  ad.OnAdImpressionRecorded.Add([log, kind] { log->Infof("{} ad recorded an impression.", kind); });
  ad.OnAdClicked.Add([log, kind] { log->Infof("{} ad was clicked.", kind); });
  ad.OnAdFullScreenContentOpened.Add([log, kind] {
    log->Infof("{} ad full screen content opened.", kind);
    AdsHandler::AdShowEvent().Invoke();
  });
  ad.OnAdFullScreenContentClosed.Add([log, kind] {
    log->Infof("{} ad full screen content closed.", kind);
    AdsHandler::AdClosedEvent().Invoke();
  });
  ad.OnAdFullScreenContentFailed.Add([log, kind](std::string error) {
    log->Errorf("{} ad failed to open full screen content with error : {}", kind, error);
  });
}

void FullScreenAdViewer::RegisterReloadHandler(engine::FullScreenAd& ad) {
  engine::Ref<FullScreenAdViewer> self(this);
  ad.OnAdFullScreenContentClosed.Add([self] {
    if (!self) return;
    // With None, a Show during the reload delay starts a load at once; an interstitial then waits
    // 2 seconds for its request instead of the rest of its 5.
    self->adLoadState = AdLoadState::None;
    self->GetWorld().GetLog().Infof("{} Ad full screen content closed.", self->Kind());
    self->ReloadAfterClose();
  });
  ad.OnAdFullScreenContentFailed.Add([self](std::string error) {
    if (!self) return;
    self->adLoadState = AdLoadState::Failed;
    // A failed show counts like a failed load. As OnLoaded has reset the counter, the first such
    // failure after a load brings it to 1.
    ++self->adFailedRetryCounter;
    self->GetWorld().GetLog().Errorf("{} ad failed to open full screen content with error : {}", self->Kind(), error);
    self->LoadAd(self->GetDelayForReloadingAfterFail());
  });
}

// A negative result means the back-off has given up: LoadAd(delay) ignores it, and loading resumes
// only through a LoadAd without a delay, as Show makes.
float FullScreenAdViewer::GetDelayForReloadingAfterFail() {
  return DelayForReloadingAfterFail(GetWorld().GetLog(), "Reward Ad", adFailedRetryDelay, adFailedRetryCounter,
                                    maxAdFailedRetryCount);
}
