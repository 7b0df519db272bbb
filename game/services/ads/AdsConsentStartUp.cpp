/*
 * Runs the ad start-up as a chain of routines and callbacks. A network probe fills hasInternet_, a
 * delayed decision reads it and takes the offline or the consent road, and the consent road waits
 * for remote configuration before it asks the service. The offline road releases the game first
 * and joins the consent road once a probe succeeds, so end_ can be called with false and later
 * with true. Two flags keep either road from being started twice.
 */
#include "game/services/ads/AdsConsentStartUp.h"

#include "engine/core/World.h"
#include "engine/services/ConsentService.h"
#include "engine/services/NetworkReachability.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/config/RemoteConfigManager.h"
#include "game/services/plugin/PluginManager.h"

namespace {

QuilletPlugin::Core::PluginManager* Plugin() { return QuilletPlugin::Core::PluginManager::Instance(); }

}  // namespace

AdsConsentStartUp::AdsConsentStartUp(AdsHandler& host, End end) : host_(host), end_(std::move(end)) {}

void AdsConsentStartUp::OnCreate() {
  // An early release for a device that reports no network; a device that reports one still has to
  // pass the probe.
  if (!AdsHandler::IsNetworkReachable()) StartOfflineRoutine();
}

void AdsConsentStartUp::OnStart() {
  CheckInternetConnection();
  // The probe answers through a callback, so the decision is put off to give it time. No answer by
  // then counts as off line, because hasInternet_ starts false.
  host_.StartRoutine(DelayedStart(AdsHandler::START_DECISION_SECONDS));
}

void AdsConsentStartUp::CheckInternetConnection() {
  // The handler owns this object, so a live host also means a live this; the callbacks below test
  // it before touching a member.
  engine::Ref<AdsHandler> host(&host_);
  host_.GetWorld().System<engine::NetworkReachability>().Probe(AdsHandler::PROBE_URL, [host, this](bool reached) {
    if (!host) return;
    hasInternet_ = reached;
    host->GetWorld().GetLog().Info(reached ? " ******************** Internet is reachable"
                                           : " ********************  Internet is not reachable");
  });
}

engine::Routine AdsConsentStartUp::DelayedStart(double seconds) {
  co_await engine::WaitUnscaledSeconds(seconds);
  if (hasInternet_)
    StartConsentRoutine();
  else
    StartOfflineRoutine();
}

void AdsConsentStartUp::StartOfflineRoutine() {
  // One offline routine and one consent check per run, however the start-up roads cross.
  if (offlineRunning_ || consentRequested_) return;
  offlineRunning_ = true;
  host_.StartRoutine(WaitForInternetThenContinueChecking());
}

void AdsConsentStartUp::StartConsentRoutine() {
  // The delayed decision and the offline routine can both arrive here; the first sets the flag and
  // the other does nothing.
  if (consentRequested_) return;
  consentRequested_ = true;
  host_.StartRoutine(CheckConsentUpdate());
}

engine::Routine AdsConsentStartUp::WaitForInternetThenContinueChecking() {
  end_(false);
  while (true) {
    CheckInternetConnection();
    // The probe just sent may answer after this test; its result is then read on the next pass,
    // OFFLINE_PROBE_SECONDS later.
    if (hasInternet_) break;
    co_await engine::WaitUnscaledSeconds(AdsHandler::OFFLINE_PROBE_SECONDS);
  }
  offlineRunning_ = false;
  // The consent outcome decides before any ad request, on this road as on every other; remote
  // configuration fetches again so that the route is the server's, not the off-line default's.
  host_.GetWorld().GetLog().Info("The network is back: asking for consent before any ad request");
  if (QuilletPlugin::Core::PluginManager* plugin = Plugin(); plugin && plugin->AnalyticsManager())
    host_.StartRoutine(plugin->AnalyticsManager()->ReInit());
  if (RemoteConfigManager* config = RemoteConfigManager::Instance()) config->InitializeRemoteConfig();
  StartConsentRoutine();
}

engine::Routine AdsConsentStartUp::CheckConsentUpdate() {
  engine::World* world = &host_.GetWorld();
  // Measured in unscaled time, so a paused or slowed game does not stretch the wait.
  const double deadline = world->UnscaledTime() + AdsHandler::REMOTE_CONFIG_WAIT_SECONDS;
  while (true) {
    QuilletPlugin::Core::PluginManager* plugin = Plugin();
    RemoteConfigManager* config = RemoteConfigManager::Instance();
    // After an offline start isremoteInitialised may already be set, so the fetch test is what
    // holds the loop while a new fetch runs.
    if (plugin && plugin->isremoteInitialised && !(config && config->IsFetching())) break;
    if (world->UnscaledTime() >= deadline) {
      world->GetLog().Warningf(
          "Remote configuration has not finished its first fetch in {} s; going on with the default configuration",
          AdsHandler::REMOTE_CONFIG_WAIT_SECONDS);
      break;
    }
    co_await engine::WaitNextFrame();
  }
  CheckConsentStatus();
}

void AdsConsentStartUp::CheckConsentStatus() {
  engine::ConsentRequest request;
  request.tagForUnderAgeOfConsent = true;
  request.debugGeographyEea = true;
  if (host_.adData) request.testDeviceHashedIds = host_.adData->testDeviceHashedIds;
  engine::Ref<AdsHandler> host(&host_);
  host_.GetWorld().System<engine::ConsentService>().RequestConsentInfoUpdate(
      request, [host, this](std::optional<engine::ConsentError> error) {
        if (host) OnConsentInfoUpdated(std::move(error));
      });
}

void AdsConsentStartUp::OnConsentInfoUpdated(std::optional<engine::ConsentError> error) {
  engine::World& world = host_.GetWorld();
  // A failed update ends without ads, and the consent status is not looked at.
  if (error) {
    end_(false);
    world.GetLog().Error(error->message);
    return;
  }
  engine::ConsentService& consent = world.System<engine::ConsentService>();
  switch (consent.Status()) {
    case engine::ConsentStatus::Obtained:
    case engine::ConsentStatus::NotRequired: end_(true); return;
    case engine::ConsentStatus::Unknown: end_(false); return;
    case engine::ConsentStatus::Required:
      // Consent is required here, so without a form to ask with, ads stay off.
      if (consent.IsConsentFormAvailable()) {
        world.GetLog().Info("Show popup");
        LoadConsentForm();
      } else {
        end_(false);
      }
      return;
  }
}

void AdsConsentStartUp::LoadConsentForm() {
  engine::Ref<AdsHandler> host(&host_);
  host_.GetWorld().System<engine::ConsentService>().LoadForm(
      [host, this](bool loaded, std::optional<engine::ConsentError> error) {
        if (host) OnLoadConsentForm(loaded, std::move(error));
      });
}

void AdsConsentStartUp::OnLoadConsentForm(bool loaded, std::optional<engine::ConsentError> error) {
  engine::World& world = host_.GetWorld();
  if (error || !loaded) {
    if (error)
      world.GetLog().Errorf("{}error code{}-------error message{}", error->message, error->code, error->message);
    end_(false);
    return;
  }
  engine::ConsentService& consent = world.System<engine::ConsentService>();
  // The status may have changed while the form loaded: then it decides without the form.
  if (consent.Status() != engine::ConsentStatus::Required) {
    end_(consent.CanRequestAds());
    return;
  }
  engine::Ref<AdsHandler> host(&host_);
  consent.ShowForm([host, this](std::optional<engine::ConsentError> e) {
    if (host) OnShowForm(std::move(e));
  });
}

void AdsConsentStartUp::OnShowForm(std::optional<engine::ConsentError> error) {
  engine::World& world = host_.GetWorld();
  if (error) {
    end_(false);
    world.GetLog().Error(error->message);
    return;
  }
  // Closing the form is not consent in itself: the service says whether the answer allows ads.
  end_(world.System<engine::ConsentService>().CanRequestAds());
}
