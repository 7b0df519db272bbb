#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/ads/AdLoadState.h"

// The bridge to the mediation network (the mediation ad route). This stand-in takes its outcome from
// content or the test: `interstitialReady` says whether the network has an interstitial, and
// `showSeconds` how long a shown one stays on screen (0: until CloseInterstitial).
class IronSourceAdViewer : public engine::Component {
 public:
  AdLoadState interstitialAdLoadState = AdLoadState::None;
  bool interstitialReady = true;
  float showSeconds = 0;

  // The live bridge, or none.
  static IronSourceAdViewer* instance();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;

  void LoadInterstitialAd();
  // Ready: state Loaded and true; otherwise a load is asked for and the answer is false.
  bool isInterstitialReady_ironSource();
  // Shows the interstitial when one is ready (state Showing); otherwise nothing.
  void showinterstitial_IronSource();
  // The network's closed event: state None.
  void CloseInterstitial();

 private:
  engine::Routine CloseAfter(double seconds);

  engine::RoutineHandle closeRoutine_;
};
