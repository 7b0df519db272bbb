#include "game/services/ads/AdsHandler.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/plugin/PluginManager.h"

namespace {

// The ad layer's static events, kept per world so that a new world starts without listeners.
class AdEvents : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  engine::Event<> consentStatusSet, adShow, adClosed, adCompleted;
};

engine::Event<>& EventOf(engine::Event<> AdEvents::*member) {
  static engine::Event<> none;
  engine::World* world = engine::World::Current();
  return world ? world->System<AdEvents>().*member : none;
}

}  // namespace

AdsHandler* AdsHandler::Instance() { return engine::ServiceSlot<AdsHandler>::Get(); }

engine::Event<>& AdsHandler::OnConsentStatusSet() { return EventOf(&AdEvents::consentStatusSet); }
engine::Event<>& AdsHandler::AdShowEvent() { return EventOf(&AdEvents::adShow); }
engine::Event<>& AdsHandler::AdClosedEvent() { return EventOf(&AdEvents::adClosed); }
engine::Event<>& AdsHandler::AdCompletedEvent() { return EventOf(&AdEvents::adCompleted); }

void AdsHandler::OnCreate() {
  if (AdsHandler* existing = Instance(); existing && existing != this) {
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<AdsHandler>::Set(this);
  GetWorld().DontDestroyOnLoad(Owner().Root());
  // Viewers made with the handler's object (its children) created before it; register them now.
  std::vector<InterstitialAdViewer*> viewers;
  Owner().GetComponentsInChildren(viewers, true);
  for (InterstitialAdViewer* viewer : viewers) SetInterstitialViewer(viewer->placementName, viewer);
}

void AdsHandler::OnDestroy() {
  if (Instance() == this) engine::ServiceSlot<AdsHandler>::Clear();
}

void AdsHandler::ShowBannerAd(AdPlacements placement) { shownBanners_.insert(placement); }

void AdsHandler::HideBannerAd(AdPlacements placement) { shownBanners_.erase(placement); }

float AdsHandler::GetBannerHeightInUnits(AdPlacements) const { return 0; }

bool AdsHandler::OnMediationRoute() {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  return plugin && plugin->isCountryRussia;
}

bool AdsHandler::IsInterstitialAdReady(AdPlacements placement) const {
  if (OnMediationRoute()) {
    IronSourceAdViewer* mediation = IronSourceAdViewer::instance();
    return mediation && mediation->isInterstitialReady_ironSource();
  }
  auto it = interstialAdViewers_.find(placement);
  return it != interstialAdViewers_.end() && it->second && it->second->IsAdLoaded();
}

bool AdsHandler::ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer) {
  auto it = interstialAdViewers_.find(placement);
  viewer = it != interstialAdViewers_.end() ? it->second.Get() : nullptr;
  if (!viewer) return false;
  viewer->ShowAd();
  return true;
}

bool AdsHandler::ShowInterstitialAd_IronSource() {
  IronSourceAdViewer* mediation = IronSourceAdViewer::instance();
  if (!mediation) return false;
  mediation->showinterstitial_IronSource();
  return mediation->interstitialAdLoadState == AdLoadState::Showing;
}

void AdsHandler::SetInterstitialViewer(AdPlacements placement, InterstitialAdViewer* viewer) {
  interstialAdViewers_[placement] = viewer;
}

ENGINE_REGISTER_TYPE(AdsHandler, "AdsHandler");
