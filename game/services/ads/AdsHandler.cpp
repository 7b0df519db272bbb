#include "game/services/ads/AdsHandler.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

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
}

void AdsHandler::OnDestroy() {
  if (Instance() == this) engine::ServiceSlot<AdsHandler>::Clear();
}

void AdsHandler::ShowBannerAd(AdPlacements placement) { shownBanners_.insert(placement); }

void AdsHandler::HideBannerAd(AdPlacements placement) { shownBanners_.erase(placement); }

float AdsHandler::GetBannerHeightInUnits(AdPlacements) const { return 0; }

bool AdsHandler::IsInterstitialAdReady(AdPlacements) const { return false; }

ENGINE_REGISTER_TYPE(AdsHandler, "AdsHandler");
