#include "game/services/ads/InterstitialAdViewer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/ads/AdsHandler.h"

void InterstitialAdViewer::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, placementName);
  ENGINE_FIELD(v, loaded);
  ENGINE_FIELD(v, showSeconds);
}

void InterstitialAdViewer::OnCreate() {
  if (AdsHandler* ads = AdsHandler::Instance()) ads->SetInterstitialViewer(placementName, this);
}

void InterstitialAdViewer::ShowAd() {
  GetWorld().GetLog().Info("Inside ShowInterstitialAd");
  if (!IsAdLoaded()) {
    GetWorld().GetLog().Warning("Interstitial ad is not ready yet.");
    return;
  }
  GetWorld().GetLog().Info("Showing interstitial ad.");
  adLoadState = AdLoadState::Showing;
  ++showCount_;
  AdsHandler::AdShowEvent().Invoke();
  if (showSeconds > 0) closeRoutine_ = StartRoutine(CloseAfter(showSeconds));
}

void InterstitialAdViewer::CloseAd() {
  if (closeRoutine_) StopRoutine(closeRoutine_);
  closeRoutine_ = {};
  if (adLoadState != AdLoadState::Showing) return;
  adLoadState = AdLoadState::None;
  GetWorld().GetLog().Info("Interstitial ad full screen content closed.");
  AdsHandler::AdClosedEvent().Invoke();
}

engine::Routine InterstitialAdViewer::CloseAfter(double seconds) {
  co_await engine::WaitUnscaledSeconds(seconds);
  closeRoutine_ = {};
  CloseAd();
}

ENGINE_REGISTER_TYPE(InterstitialAdViewer, "InterstitialAdViewer");
