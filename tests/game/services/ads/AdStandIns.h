#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/services/MediationNetwork.h"
#include "engine/services/OutsideServices.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"

namespace ad_test {

// How long a shown interstitial of the ad network stand-in stays on screen (0: until closed).
inline void SetInterstitialShowSeconds(engine::World& world, float seconds) {
  world.System<engine::OutsideServices>().Configure({{"adNetwork", {{"interstitial", {{"showSeconds", seconds}}}}}});
}

// Starts the ad network as the consent outcome would and steps until the viewer has an ad loaded
// (when the network fills) or has given up; about 3 s of game time.
inline void LoadInterstitial(engine::World& world, AdsHandler& ads, InterstitialAdViewer& viewer, float showSeconds,
                             bool fill = true) {
  world.System<engine::OutsideServices>().Configure(
      {{"adNetwork", {{"interstitial", {{"showSeconds", showSeconds}, {"fill", fill}}}}}});
  ads.InitializeAdNetwork();
  viewer.StartLoadingAd();
  engine::Ref<InterstitialAdViewer> ref(&viewer);
  for (int i = 0; i < 240 && ref && ref->adLoadState != AdLoadState::Loaded && ref->adLoadState != AdLoadState::Failed;
       ++i)
    world.Step();
}

// Starts the mediation network and steps until it has an interstitial ready.
inline void ReadyMediationInterstitial(engine::World& world, IronSourceAdViewer& mediation, float showSeconds) {
  world.System<engine::OutsideServices>().Configure({{"mediation", {{"interstitial", {{"showSeconds", showSeconds}}}}}});
  mediation.InitializeIronSource("0a1b2c3d4");
  world.StepSeconds(0.2);
  mediation.LoadInterstitialAd();
  for (int i = 0; i < 60 && !world.System<engine::MediationNetwork>().IsInterstitialReady(); ++i) world.Step();
}

}  // namespace ad_test
