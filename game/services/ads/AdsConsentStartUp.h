#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
struct ConsentError;
}

class AdsHandler;

// The ad layer's start-up: settles whether the device is on line, waits for remote configuration's
// first fetch and asks the consent service, showing its form when consent is required. Every road
// ends in `end` with whether ads may start; the handler ends the consent phase once, whichever road
// comes first. Its routines run on the handler, which owns it.
class AdsConsentStartUp {
 public:
  using End = std::function<void(bool withAds)>;
  AdsConsentStartUp(AdsHandler& host, End end);

  // Off line at creation: the game goes on without ads at once and waits for the network.
  void OnCreate();
  // The first probe; the decision follows START_DECISION_SECONDS later.
  void OnStart();

  bool HasInternet() const { return hasInternet_; }

 private:
  void CheckInternetConnection();
  engine::Routine DelayedStart(double seconds);
  engine::Routine WaitForInternetThenContinueChecking();
  engine::Routine CheckConsentUpdate();
  void StartOfflineRoutine();
  void StartConsentRoutine();
  void CheckConsentStatus();
  void OnConsentInfoUpdated(std::optional<engine::ConsentError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(bool loaded, std::optional<engine::ConsentError> error);
  void OnShowForm(std::optional<engine::ConsentError> error);

  AdsHandler& host_;
  End end_;
  bool hasInternet_ = false;  // the outcome of the last completed network probe
  bool consentRequested_ = false;
  bool offlineRunning_ = false;
};
