#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdLoadState.h"
#include "game/services/ads/AdPlacements.h"

// The interstitial viewer of one placement on the ad network route. This stand-in of the network
// decides its outcome from content: `loaded` says whether the network has an ad ready, and
// `showSeconds` how long a shown ad stays on screen (0: until CloseAd).
class InterstitialAdViewer : public engine::Component {
 public:
  AdPlacements placementName = AdPlacements::Default;
  AdLoadState adLoadState = AdLoadState::None;
  bool loaded = true;
  float showSeconds = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;

  AdLoadState State() const { return adLoadState; }
  bool IsAdLoaded() const { return loaded && adLoadState != AdLoadState::Showing; }
  // Shows the loaded ad (state Showing, AdShowEvent); without one, logs and shows nothing.
  void ShowAd();
  // The ad's full-screen content closed: state None, AdClosedEvent.
  void CloseAd();
  int ShowCount() const { return showCount_; }

 private:
  engine::Routine CloseAfter(double seconds);

  int showCount_ = 0;
  engine::RoutineHandle closeRoutine_;
};
