#include "game/services/ads/RewardedAdViewer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/services/AdNetwork.h"
#include "game/services/ads/AdRetry.h"
#include "game/services/ads/AdsHandler.h"

void RewardedAdViewer::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, adData); }

void RewardedAdViewer::OnCreate() {
  SingletonComponent::OnCreate();
  if (!transform().Parent()) GetWorld().DontDestroyOnLoad(&Owner());
}

std::string RewardedAdViewer::UnitId() const {
  AdsHandler* ads = AdsHandler::Instance();
  const bool test = ads && ads->adData && ads->adData->useTestAds;
  return test ? ADTestUnitId : adData.AdID();
}

std::string RewardedAdViewer::PlacementName() const { return ::PlacementName(adData.placementName); }

bool RewardedAdViewer::IsAdLoaded() const { return rewardedAd_ && adLoadState == AdLoadState::Loaded; }

void RewardedAdViewer::StartLoadingAd() { StartRoutine(WaitForNetworkStart()); }

engine::Routine RewardedAdViewer::WaitForNetworkStart() {
  co_await engine::WaitUntil([] {
    AdsHandler* ads = AdsHandler::Instance();
    return ads && ads->IsInitialized();
  });
  LoadRewardedAd();
}

void RewardedAdViewer::LoadRewardedAd() {
  if (adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable()) return;
  // A request now replaces a reload that is still waiting out its delay.
  if (pendingLoad_) StopRoutine(pendingLoad_);
  GetWorld().GetLog().Info("Loading the rewarded ad.");
  adLoadState = AdLoadState::Loading;
  pendingLoad_ = StartRoutine(LoadRoutine(0));
}

void RewardedAdViewer::LoadRewardedAd(float delay) {
  if (adLoadState == AdLoadState::Loading || delay < 0 || pendingLoad_ || !AdsHandler::IsNetworkReachable()) return;
  GetWorld().GetLog().Info("Loading the rewarded ad.");
  // The state keeps its value (Failed after a failure) until the delay is over.
  pendingLoad_ = StartRoutine(LoadRoutine(delay));
}

engine::Routine RewardedAdViewer::LoadRoutine(float delay) {
  co_await engine::WaitUnscaledSeconds(delay);
  pendingLoad_ = {};
  adLoadState = AdLoadState::Loading;
  if (rewardedAd_) {
    rewardedAd_->Destroy();
    rewardedAd_.reset();
  }
  AdsHandler* ads = AdsHandler::Instance();
  const engine::AdRequestTags tags = ads ? ads->RequestTags() : engine::AdRequestTags{true, true};
  engine::Ref<RewardedAdViewer> self(this);
  GetWorld().System<engine::AdNetwork>().LoadRewarded(
      UnitId(), tags, [self](std::shared_ptr<engine::FullScreenAd> ad, std::string error) {
        if (self) self->OnLoaded(std::move(ad), error);
      });
}

void RewardedAdViewer::OnLoaded(std::shared_ptr<engine::FullScreenAd> ad, const std::string& error) {
  engine::Log& log = GetWorld().GetLog();
  if (!ad) {
    adLoadState = AdLoadState::Failed;
    ++adFailedRetryCounter;
    log.Errorf("Rewarded ad({}) failed to load an ad with error : {}", PlacementName(), error);
    LoadRewardedAd(GetDelayForReloadingAfterFail());
    return;
  }
  adLoadState = AdLoadState::Loaded;
  adFailedRetryCounter = 0;
  log.Infof("Rewarded ad({}) loaded with response : {}", PlacementName(), ad->ResponseInfo());
  rewardedAd_ = std::move(ad);
  RegisterEventHandlers(*rewardedAd_);
  RegisterReloadHandler(*rewardedAd_);
}

bool RewardedAdViewer::ShowRewardedAd() {
  engine::Log& log = GetWorld().GetLog();
  log.Info("Inside ShowRewardedAd");
  if (adLoadState == AdLoadState::None || adLoadState == AdLoadState::Failed) {
    log.Warning("Rewarded ad is not loaded yet. Loading Now!!");
    LoadRewardedAd();
    return false;
  }
  if (adLoadState != AdLoadState::Loading && rewardedAd_ && rewardedAd_->CanShowAd()) {
    log.Info("Showing rewarded ad.");
    adLoadState = AdLoadState::Showing;
    engine::Ref<RewardedAdViewer> self(this);
    rewardedAd_->Show([self](std::string type, double amount) {
      if (!self) return;
      self->GetWorld().GetLog().Infof("User has earned the reward. Reward type : {} Reward amount : {}", type,
                                      engine::FormatNumber(amount));
      self->OnRewardEarnedCallback();
    });
    return true;
  }
  log.Warning("Rewarded ad is not ready yet.");
  return false;
}

void RewardedAdViewer::OnRewardEarnedCallback() {
  adLoadState = AdLoadState::Rewarded;
  // A handler serves one reward: the caller subscribes anew for each show.
  engine::Event<> handlers = OnRewardEarned;
  OnRewardEarned.RemoveAll();
  handlers.Invoke();
}

void RewardedAdViewer::RegisterEventHandlers(engine::FullScreenAd& ad) {
  engine::Log* log = &GetWorld().GetLog();
  ad.OnAdPaid.Add([log](double value, std::string currency) {
    log->Infof("Rewarded ad paid {} {}.", value, currency);
  });
  ad.OnAdImpressionRecorded.Add([log] { log->Info("Rewarded ad recorded an impression."); });
  ad.OnAdClicked.Add([log] { log->Info("Rewarded ad was clicked."); });
  ad.OnAdFullScreenContentOpened.Add([log] {
    AdsHandler::AdShowEvent().Invoke();
    log->Info("Rewarded ad full screen content opened.");
  });
  ad.OnAdFullScreenContentClosed.Add([log] {
    AdsHandler::AdClosedEvent().Invoke();
    log->Info("Rewarded ad full screen content closed.");
  });
  ad.OnAdFullScreenContentFailed.Add([log](std::string error) {
    log->Errorf("Rewarded ad failed to open full screen content with error : {}", error);
  });
}

void RewardedAdViewer::RegisterReloadHandler(engine::FullScreenAd& ad) {
  engine::Ref<RewardedAdViewer> self(this);
  ad.OnAdFullScreenContentClosed.Add([self] {
    if (!self) return;
    self->adLoadState = AdLoadState::None;
    self->GetWorld().GetLog().Info("Rewarded Ad full screen content closed.");
    self->LoadRewardedAd();
  });
  ad.OnAdFullScreenContentFailed.Add([self](std::string error) {
    if (!self) return;
    self->adLoadState = AdLoadState::Failed;
    ++self->adFailedRetryCounter;
    self->GetWorld().GetLog().Errorf("Rewarded ad failed to open full screen content with error : {}", error);
    self->LoadRewardedAd(self->GetDelayForReloadingAfterFail());
  });
}

float RewardedAdViewer::GetDelayForReloadingAfterFail() {
  return DelayForReloadingAfterFail(GetWorld().GetLog(), "Reward Ad", adFailedRetryDelay, adFailedRetryCounter,
                                    maxAdFailedRetryCount);
}

ENGINE_REGISTER_TYPE(RewardedAdViewer, "RewardedAdViewer");
