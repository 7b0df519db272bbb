#include "game/services/ads/InterstitialAdViewer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "game/services/ads/AdRetry.h"
#include "game/services/ads/AdsHandler.h"

void InterstitialAdViewer::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, adData); }

void InterstitialAdViewer::OnCreate() {
  if (InterstitialAdViewer* existing = Instance(); existing && existing != this) {
    duplicate_ = true;
    GetWorld().GetLog().Warning("A second interstitial viewer was made; it removes itself");
    GetWorld().Destroy(&Owner());
    return;
  }
  SingletonComponent::OnCreate();
  LastInterstitialShownTime = static_cast<float>(GetWorld().Time());
  if (!transform().Parent()) GetWorld().DontDestroyOnLoad(&Owner());
  if (AdsHandler* ads = AdsHandler::Instance()) ads->SetInterstitialViewer(adData.placementName, this);
}

void InterstitialAdViewer::OnDestroy() {
  if (!duplicate_ && Instance() == this) SingletonComponent::OnDestroy();
}

std::string InterstitialAdViewer::UnitId() const {
  AdsHandler* ads = AdsHandler::Instance();
  const bool test = ads && ads->adData && ads->adData->useTestAds;
  return test ? TestAdId : adData.AdID();
}

bool InterstitialAdViewer::IsAdLoaded() const { return interstitialAd_ && adLoadState == AdLoadState::Loaded; }

void InterstitialAdViewer::StartLoadingAd() { StartRoutine(WaitForNetworkStart()); }

engine::Routine InterstitialAdViewer::WaitForNetworkStart() {
  co_await engine::WaitUntil([] {
    AdsHandler* ads = AdsHandler::Instance();
    return ads && ads->IsInitialized();
  });
  LoadInterstitialAd();
}

void InterstitialAdViewer::LoadInterstitialAd() {
  if (adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable()) return;
  // A request now replaces a reload that is still waiting out its delay.
  if (pendingLoad_) StopRoutine(pendingLoad_);
  GetWorld().GetLog().Info("Loading the interstitial ad.");
  adLoadState = AdLoadState::Loading;
  pendingLoad_ = StartRoutine(LoadRoutine(2));
}

void InterstitialAdViewer::LoadInterstitialAd(float delay) {
  if (adLoadState == AdLoadState::Loading || adLoadState == AdLoadState::Loaded || delay < 0 || pendingLoad_) return;
  GetWorld().GetLog().Info("Loading the interstitial ad.");
  // The state keeps its value (None after a close, Failed after a failure) until the delay is over.
  pendingLoad_ = StartRoutine(LoadRoutine(delay));
}

engine::Routine InterstitialAdViewer::LoadRoutine(float delay) {
  co_await engine::WaitUnscaledSeconds(delay);
  pendingLoad_ = {};
  adLoadState = AdLoadState::Loading;
  if (interstitialAd_) {
    interstitialAd_->Destroy();
    interstitialAd_.reset();
  }
  AdsHandler* ads = AdsHandler::Instance();
  const engine::AdRequestTags tags = ads ? ads->RequestTags() : engine::AdRequestTags{true, true};
  engine::Ref<InterstitialAdViewer> self(this);
  GetWorld().System<engine::AdNetwork>().LoadInterstitial(
      UnitId(), tags, [self](std::shared_ptr<engine::FullScreenAd> ad, std::string error) {
        if (self) self->OnLoaded(std::move(ad), error);
      });
}

void InterstitialAdViewer::OnLoaded(std::shared_ptr<engine::FullScreenAd> ad, const std::string& error) {
  engine::Log& log = GetWorld().GetLog();
  if (!ad) {
    adLoadState = AdLoadState::Failed;
    ++adFailedRetryCounter;
    log.Errorf("Interstitial ad failed to load an ad with error : {}", error);
    LoadInterstitialAd(GetDelayForReloadingAfterFail());
    return;
  }
  adLoadState = AdLoadState::Loaded;
  adFailedRetryCounter = 0;
  log.Infof("Interstitial ad loaded with response : {}", ad->ResponseInfo());
  interstitialAd_ = std::move(ad);
  RegisterEventHandlers(*interstitialAd_);
  RegisterReloadHandler(*interstitialAd_);
}

bool InterstitialAdViewer::ShowInterstitialAd() {
  engine::Log& log = GetWorld().GetLog();
  log.Info("Inside ShowInterstitialAd");
  if (adLoadState == AdLoadState::None || adLoadState == AdLoadState::Failed) {
    log.Warning("Interstitial ad is not loaded yet. Loading Now!!");
    LoadInterstitialAd();
    return false;
  }
  if (adLoadState != AdLoadState::Loading && interstitialAd_ && interstitialAd_->CanShowAd()) {
    log.Info("Showing interstitial ad.");
    LastInterstitialShownTime = static_cast<float>(GetWorld().Time());
    adLoadState = AdLoadState::Showing;
    ++showCount_;
    interstitialAd_->Show();
    return true;
  }
  log.Warning("Interstitial ad is not ready yet.");
  return false;
}

void InterstitialAdViewer::RegisterEventHandlers(engine::FullScreenAd& ad) {
  engine::Log* log = &GetWorld().GetLog();
  ad.OnAdPaid.Add([log](double value, std::string currency) {
    log->Infof("Interstitial ad paid {} {}.", value, currency);
  });
  ad.OnAdImpressionRecorded.Add([log] { log->Info("Interstitial ad recorded an impression."); });
  ad.OnAdClicked.Add([log] { log->Info("Interstitial ad was clicked."); });
  ad.OnAdFullScreenContentOpened.Add([log] {
    log->Info("Interstitial ad full screen content opened.");
    AdsHandler::AdShowEvent().Invoke();
  });
  ad.OnAdFullScreenContentClosed.Add([log] {
    log->Info("Interstitial ad full screen content closed.");
    AdsHandler::AdClosedEvent().Invoke();
  });
  ad.OnAdFullScreenContentFailed.Add([log](std::string error) {
    log->Errorf("Interstitial ad failed to open full screen content with error : {}", error);
  });
}

void InterstitialAdViewer::RegisterReloadHandler(engine::FullScreenAd& ad) {
  engine::Ref<InterstitialAdViewer> self(this);
  ad.OnAdFullScreenContentClosed.Add([self] {
    if (!self) return;
    self->adLoadState = AdLoadState::None;
    self->GetWorld().GetLog().Info("Interstitial Ad full screen content closed.");
    self->LoadInterstitialAd(5);
  });
  ad.OnAdFullScreenContentFailed.Add([self](std::string error) {
    if (!self) return;
    self->adLoadState = AdLoadState::Failed;
    ++self->adFailedRetryCounter;
    self->GetWorld().GetLog().Errorf("Interstitial ad failed to open full screen content with error : {}", error);
    self->LoadInterstitialAd(self->GetDelayForReloadingAfterFail());
  });
}

float InterstitialAdViewer::GetDelayForReloadingAfterFail() {
  return DelayForReloadingAfterFail(GetWorld().GetLog(), "Reward Ad", adFailedRetryDelay, adFailedRetryCounter,
                                    maxAdFailedRetryCount);
}

ENGINE_REGISTER_TYPE(InterstitialAdViewer, "InterstitialAdViewer");
