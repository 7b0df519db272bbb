/*
 * Supplies the interstitial's part of the shared full-screen ad machine and keeps a single live
 * instance in a service slot. On creation the viewer claims the slot and registers with
 * AdsHandler; shows then run through the base class's checks before ShowLoaded records and opens
 * the ad.
 */
#include "game/services/ads/InterstitialAdViewer.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "game/services/ads/AdsHandler.h"

InterstitialAdViewer* InterstitialAdViewer::Instance() { return engine::ServiceSlot<InterstitialAdViewer>::Get(); }

void InterstitialAdViewer::OnCreate() {
  if (InterstitialAdViewer* existing = Instance(); existing && existing != this) {
    duplicate_ = true;
    GetWorld().GetLog().Warning("A second interstitial viewer was made; it removes itself");
    // Returning here keeps the duplicate out of the slot and out of the handler's table, so the
    // first viewer stays in use.
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<InterstitialAdViewer>::Set(this);
  // Until the first show, time since the last interstitial counts from creation.
  LastInterstitialShownTime = static_cast<float>(GetWorld().Time());
  if (!transform().Parent()) GetWorld().DontDestroyOnLoad(&Owner());
  // The placement is read at this moment, so adData must be filled in beforehand; a later SetData
  // does not move the entry.
  if (AdsHandler* ads = AdsHandler::Instance()) ads->SetInterstitialViewer(adData.placementName, this);
}

void InterstitialAdViewer::OnDestroy() {
  // A duplicate must not empty the slot that the first viewer still holds.
  if (!duplicate_ && Instance() == this) engine::ServiceSlot<InterstitialAdViewer>::Clear();
}

void InterstitialAdViewer::Request(const std::string& unitId, const engine::AdRequestTags& tags,
                                   std::function<void(std::shared_ptr<engine::FullScreenAd>, std::string)> done) {
  GetWorld().System<engine::AdNetwork>().LoadInterstitial(unitId, tags, std::move(done));
}

bool InterstitialAdViewer::ShowInterstitialAd() {
  GetWorld().GetLog().Info("Inside ShowInterstitialAd");
  return Show();
}

void InterstitialAdViewer::ShowLoaded(engine::FullScreenAd& ad) {
  // Time and count are taken before the ad opens, so a show that then fails to open is counted
  // too.
  LastInterstitialShownTime = static_cast<float>(GetWorld().Time());
  ++showCount_;
  ad.Show();
}

ENGINE_REGISTER_TYPE(InterstitialAdViewer, "InterstitialAdViewer");
