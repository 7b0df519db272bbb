#include "game/services/ads/IronSourceAdViewer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

IronSourceAdViewer* IronSourceAdViewer::instance() { return engine::ServiceSlot<IronSourceAdViewer>::Get(); }

void IronSourceAdViewer::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, interstitialReady);
  ENGINE_FIELD(v, showSeconds);
}

void IronSourceAdViewer::OnCreate() {
  if (!instance()) engine::ServiceSlot<IronSourceAdViewer>::Set(this);
}

void IronSourceAdViewer::OnDestroy() {
  if (instance() == this) engine::ServiceSlot<IronSourceAdViewer>::Clear();
}

void IronSourceAdViewer::LoadInterstitialAd() {
  interstitialAdLoadState = AdLoadState::Loading;
  GetWorld().GetLog().Info("IronSource: loading interstitial");
}

bool IronSourceAdViewer::isInterstitialReady_ironSource() {
  if (interstitialReady)
    interstitialAdLoadState = AdLoadState::Loaded;
  else
    LoadInterstitialAd();
  return interstitialReady;
}

void IronSourceAdViewer::showinterstitial_IronSource() {
  if (!isInterstitialReady_ironSource()) return;
  interstitialAdLoadState = AdLoadState::Showing;
  GetWorld().GetLog().Info("IronSource: showing interstitial");
  if (showSeconds > 0) closeRoutine_ = StartRoutine(CloseAfter(showSeconds));
}

void IronSourceAdViewer::CloseInterstitial() {
  if (closeRoutine_) StopRoutine(closeRoutine_);
  closeRoutine_ = {};
  interstitialAdLoadState = AdLoadState::None;
}

engine::Routine IronSourceAdViewer::CloseAfter(double seconds) {
  co_await engine::WaitUnscaledSeconds(seconds);
  closeRoutine_ = {};
  CloseInterstitial();
}

ENGINE_REGISTER_TYPE(IronSourceAdViewer, "IronSourceAdViewer");
