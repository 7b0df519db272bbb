/*
 * Keeps a single ad handler alive across scenes and stands between the game and the ad viewers.
 * OnCreate registers it and begins the consent start-up, which reports back to LoadHomeScreen;
 * that picks the mediation or the ad network route, starts it once and raises the consent event. A
 * frame later LoadAdsWhenReady asks the mediation viewer for ads or builds viewers from adData.
 * The game's calls then go to the mediation viewer or to the placement's viewer in a table, and a
 * missing viewer gives false, 0 or no action.
 */
#include "game/services/ads/AdsHandler.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/NetworkReachability.h"
#include "game/services/ads/AdsConsentStartUp.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "game/services/ads/BannerAdViewer.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/ads/RewardedAdViewer.h"
#include "game/services/plugin/PluginManager.h"

namespace {

// The ad layer's static events, kept per world so that a new world starts without listeners.
class AdEvents : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  engine::Event<> consentStatusSet, adShow, adClosed, adCompleted;
};

// Picks the event by pointer to member. Without a current world the spare static event is
// returned, so callers get a valid reference in either case.
engine::Event<>& EventOf(engine::Event<> AdEvents::*member) {
  static engine::Event<> none;
  engine::World* world = engine::World::Current();
  return world ? world->System<AdEvents>().*member : none;
}

QuilletPlugin::Core::PluginManager* Plugin() { return QuilletPlugin::Core::PluginManager::Instance(); }

template <class Viewer>
Viewer* Find(const std::map<AdPlacements, engine::Ref<Viewer>>& table, AdPlacements placement) {
  auto it = table.find(placement);
  return it != table.end() ? it->second.Get() : nullptr;
}

}  // namespace

AdsHandler* AdsHandler::Instance() { return engine::ServiceSlot<AdsHandler>::Get(); }

engine::Event<>& AdsHandler::OnConsentStatusSet() { return EventOf(&AdEvents::consentStatusSet); }
engine::Event<>& AdsHandler::AdShowEvent() { return EventOf(&AdEvents::adShow); }
engine::Event<>& AdsHandler::AdClosedEvent() { return EventOf(&AdEvents::adClosed); }
engine::Event<>& AdsHandler::AdCompletedEvent() { return EventOf(&AdEvents::adCompleted); }

bool AdsHandler::IsNetworkReachable() {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  // This is only the device's own report, not proof that a server answers; the start-up sends a
  // probe for that.
  if (world->System<engine::NetworkReachability>().DeviceReportsNetwork()) return true;
  world->GetLog().Warning("No Internet Connection");
  return false;
}

engine::AdRequestTags AdsHandler::RequestTags() const { return {isChildDirected, true}; }

void AdsHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, adData);
  ENGINE_FIELD(v, isChildDirected);
}

void AdsHandler::OnCreate() {
  if (AdsHandler* existing = Instance(); existing && existing != this) {
    // A second handler, such as one from a reloaded scene, removes its own object and returns
    // before startUp_ is made.
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<AdsHandler>::Set(this);
  GetWorld().DontDestroyOnLoad(Owner().Root());
  GetWorld().System<engine::AdNetwork>().SetEventsOnMainThread(true);
  // Viewers made with the handler's object (its children) were created before it; register them now.
  std::vector<InterstitialAdViewer*> viewers;
  Owner().GetComponentsInChildren(viewers, true);
  // (They ask for nothing before the ad network has started.)
  for (InterstitialAdViewer* viewer : viewers) SetInterstitialViewer(viewer->adData.placementName, viewer);
  startUp_ = std::make_unique<AdsConsentStartUp>(*this, [this](bool withAds) { LoadHomeScreen(withAds); });
  startUp_->OnCreate();
}

void AdsHandler::OnStart() {
  // Destruction may not take effect at once, so a rejected duplicate could still reach this point;
  // its startUp_ is null.
  if (Instance() != this || !startUp_) return;
  startUp_->OnStart();
}

void AdsHandler::OnDestroy() {
  // A duplicate must not clear the slot the surviving handler holds.
  if (Instance() == this) engine::ServiceSlot<AdsHandler>::Clear();
}

// Both are defined here because destroying what startUp_ owns needs the complete AdsConsentStartUp
// type.
AdsHandler::AdsHandler() = default;
AdsHandler::~AdsHandler() = default;

// ---- Start-up -------------------------------------------------------------------------------------

void AdsHandler::LoadHomeScreen(bool withAds) {
  engine::Log& log = GetWorld().GetLog();
  QuilletPlugin::Core::PluginManager* plugin = Plugin();
  // An offline start calls this with false first and may call it with true later, so ads can start
  // after the consent event. adsStarted_ keeps a repeated true from initialising the network
  // again.
  if (withAds && !adsStarted_) {
    adsStarted_ = true;
    // With no plugin the flag counts as false and the ad network route is taken.
    const bool mediation = plugin && plugin->isCountryRussia;
    if (mediation) {
      if (IronSourceAdViewer* viewer = IronSourceAdViewer::instance())
        viewer->InitializeIronSource(adData ? adData->mediationAppKey : std::string{});
      else
        log.Warning("The mediation route is selected but there is no mediation viewer");
      log.Info("Country - Russia");
    } else {
      InitializeAdNetwork();
      log.Infof("Country - other {}", plugin && plugin->isremoteInitialised ? "True" : "False");
    }
    // Set before the routine is started, because LoadAdsWhenReady chooses its route by it.
    IronSourceAds = mediation;
    if (!loadingStarted_) {
      loadingStarted_ = true;
      StartRoutine(LoadAdsWhenReady());
    }
  }
  // The consent phase ends once per run, whichever road ends it first.
  if (consentEventRaised_) return;
  // Set before Invoke, so a listener that leads back here does not raise the event a second time.
  consentEventRaised_ = true;
  OnConsentStatusSet().Invoke();
}

void AdsHandler::InitializeAdNetwork() {
  engine::AdNetwork& network = GetWorld().System<engine::AdNetwork>();
  // The tags go in before Initialize so that they hold from the first ad request.
  network.SetRequestConfiguration(RequestTags());
  engine::Ref<AdsHandler> self(this);
  network.Initialize([self](std::vector<engine::AdapterStatus> adapters) {
    if (!self) return;
    self->isInitialized_ = true;
    for (const engine::AdapterStatus& a : adapters)
      self->GetWorld().GetLog().Infof("Adapter: {}{}", a.name, a.ready ? " is initialized." : " not ready.");
  });
}

engine::Routine AdsHandler::LoadAdsWhenReady() {
  // The wait lets LoadHomeScreen finish and its listeners run before ads are requested.
  co_await engine::WaitNextFrame();
  if (IronSourceAds) {
    if (IronSourceAdViewer* viewer = IronSourceAdViewer::instance()) {
      viewer->ScheduleRewardedLoad(0);
      viewer->LoadInterstitialAd();
    }
    co_return;
  }
  // One registered viewer of any kind, for instance an interstitial child found by OnCreate, keeps
  // all the configured viewers from being made.
  if (!bannerAdViewers_.empty() || !interstialAdViewers_.empty() || !rewardedAdViewers_.empty()) co_return;
  CreateViewers();
}

void AdsHandler::CreateViewers() {
  engine::World& world = GetWorld();
  engine::Log& log = world.GetLog();
  if (!adData) {
    log.Warning("AdsHandler has no ad configuration; no ads are loaded");
    return;
  }
  // An entry is usable when its placement is known, it has a unit and its placement is still free.
  auto usable = [&](const AdInfo& entry, const char* format, bool taken) {
    if (!IsKnownPlacement(entry.placementName)) {
      log.Errorf("Ad configuration: a {} entry names placement {}, which does not exist; it is skipped", format,
                 static_cast<int>(entry.placementName));
      return false;
    }
    // An empty unit is accepted while useTestAds is set.
    if (entry.androidAId.empty() && !adData->useTestAds) {
      log.Errorf("Ad configuration: the {} entry of placement {} has no ad unit; no ad for that placement", format,
                 PlacementName(entry.placementName));
      return false;
    }
    // The first usable entry of a placement wins; the flag is worked out anew for each entry, from
    // the table as filled so far.
    if (taken) {
      log.Errorf("Ad configuration: placement {} has a second {} entry; it is skipped", PlacementName(entry.placementName),
                 format);
      return false;
    }
    return true;
  };
  for (const AdInfo& entry : adData->interstitialAdData) {
    log.Info("inside load ad: interstitial--------------------------------");
    if (!usable(entry, "interstitial", interstialAdViewers_.contains(entry.placementName))) continue;
    engine::SceneObject* object = world.CreateObject("InterstitialAdViewer", &Owner());
    auto* viewer = object->AddComponent<InterstitialAdViewer>();
    // A new viewer that is not the class's single instance gets no data, no table entry and no
    // load. With entries for Scene and Coins, and the Scene viewer holding the instance, the Coins
    // entry ends here.
    if (InterstitialAdViewer::Instance() != viewer) continue;  // the one instance exists already
    // Data comes before the load, which would otherwise start without the entry's settings.
    viewer->SetData(entry);
    interstialAdViewers_[entry.placementName] = viewer;
    if (entry.loadAtStart) viewer->StartLoadingAd();
  }
  for (const AdInfo& entry : adData->rewardedAdData) {
    log.Info("inside load ad: rewarded--------------------------------");
    if (!usable(entry, "rewarded", rewardedAdViewers_.contains(entry.placementName))) continue;
    engine::SceneObject* object =
        world.CreateObject(fmt::format("RewardedAdViewer({})", PlacementName(entry.placementName)), &Owner());
    auto* viewer = object->AddComponent<RewardedAdViewer>();
    viewer->SetData(entry);
    if (entry.loadAtStart) viewer->StartLoadingAd();
    rewardedAdViewers_[entry.placementName] = viewer;
  }
  for (const AdInfo& entry : adData->bannerAdData) {
    log.Info("inside load ad: banner--------------------------------");
    if (!usable(entry, "banner", bannerAdViewers_.contains(entry.placementName))) continue;
    engine::SceneObject* object = world.CreateObject("BannerAdViewer", &Owner());
    auto* viewer = object->AddComponent<BannerAdViewer>();
    bannerAdViewers_[entry.placementName] = viewer;
    viewer->SetData(entry);
    if (entry.loadAtStart) viewer->LoadBannerAd();
  }
}

// ---- What the game calls --------------------------------------------------------------------------

void AdsHandler::ShowBannerAd(AdPlacements placement) {
  GetWorld().GetLog().Info("Showing banner");
  // Recorded ahead of the route and viewer tests, so the request is remembered even when no banner
  // can be shown yet.
  shownBanners_.insert(placement);
  if (OnMediationRoute()) return;
  if (BannerAdViewer* viewer = BannerViewer(placement)) viewer->SetAdVisibility(true);
}

void AdsHandler::HideBannerAd(AdPlacements placement) {
  shownBanners_.erase(placement);
  if (OnMediationRoute()) return;
  if (BannerAdViewer* viewer = BannerViewer(placement)) viewer->SetAdVisibility(false);
}

void AdsHandler::DestroyBannerAd(AdPlacements placement) {
  // Leaves shownBanners_ as it is: destroying the ad does not withdraw the request to show it.
  if (OnMediationRoute()) return;
  if (BannerAdViewer* viewer = BannerViewer(placement)) viewer->DestroyAd();
}

void AdsHandler::LoadBannerAd(AdPlacements placement) {
  if (BannerAdViewer* viewer = BannerViewer(placement)) viewer->LoadBannerAd();
}

float AdsHandler::GetBannerHeightInUnits(AdPlacements placement) const {
  BannerAdViewer* viewer = BannerViewer(placement);
  // No viewer means height 0, so a layout reserves no room.
  return viewer ? viewer->BannerAdHeightInWorldUnits() : 0;
}

bool AdsHandler::IsInterstitialAdReady(AdPlacements placement) const {
  // The mediation route answers through one shared viewer, so the placement plays no part there.
  if (OnMediationRoute()) {
    IronSourceAdViewer* mediation = IronSourceAdViewer::instance();
    return mediation && mediation->isInterstitialReady_ironSource();
  }
  InterstitialAdViewer* viewer = InterstitialViewer(placement);
  return viewer && viewer->IsAdLoaded();
}

void AdsHandler::LoadInterstialAd(AdPlacements placement) {
  if (OnMediationRoute()) {
    if (IronSourceAdViewer* mediation = IronSourceAdViewer::instance()) mediation->LoadInterstitialAd();
    return;
  }
  if (InterstitialAdViewer* viewer = InterstitialViewer(placement)) viewer->LoadInterstitialAd();
}

bool AdsHandler::ShowInterstitialAd(AdPlacements placement, InterstitialAdViewer*& viewer) {
  // The viewer is handed out even when showing fails: null means the placement has none, non-null
  // with false means it did not show.
  viewer = InterstitialViewer(placement);
  return viewer && viewer->ShowInterstitialAd();
}

bool AdsHandler::ShowInterstitialAd_IronSource() {
  IronSourceAdViewer* mediation = IronSourceAdViewer::instance();
  if (!mediation) return false;
  mediation->showinterstitial_IronSource();
  // The show call's outcome is read from the load state, so true means the state is Showing right
  // after the call.
  return mediation->interstitialAdLoadState == AdLoadState::Showing;
}

bool AdsHandler::IsRewardedAdReady(AdPlacements placement) const {
  if (OnMediationRoute()) {
    IronSourceAdViewer* mediation = IronSourceAdViewer::instance();
    return mediation && mediation->isRewardAdReady_IronSource();
  }
  RewardedAdViewer* viewer = RewardedViewer(placement);
  return viewer && viewer->IsAdLoaded();
}

void AdsHandler::LoadRewardedAd(AdPlacements placement) {
  if (OnMediationRoute()) {
    if (IronSourceAdViewer* mediation = IronSourceAdViewer::instance()) mediation->ScheduleRewardedLoad(0);
    return;
  }
  if (RewardedAdViewer* viewer = RewardedViewer(placement)) viewer->LoadRewardedAd();
}

bool AdsHandler::ShowRewardedAd(AdPlacements placement, RewardedAdViewer*& viewer) {
  // Same contract as ShowInterstitialAd: viewer is set before the result is known, null included.
  viewer = RewardedViewer(placement);
  return viewer && viewer->ShowRewardedAd();
}

void AdsHandler::showRewardAd_Ironsource() {
  GetWorld().GetLog().Info("****************now showing reward ad");
  // Without a mediation viewer the call ends after the log line, with no result to tell the
  // caller.
  if (IronSourceAdViewer* mediation = IronSourceAdViewer::instance()) mediation->showRewardAd_IronSource();
}

void AdsHandler::SetInterstitialViewer(AdPlacements placement, InterstitialAdViewer* viewer) {
  // Replaces an earlier viewer of the same placement without a message, so among children sharing
  // one the last found stays.
  interstialAdViewers_[placement] = viewer;
}

BannerAdViewer* AdsHandler::BannerViewer(AdPlacements placement) const { return Find(bannerAdViewers_, placement); }
InterstitialAdViewer* AdsHandler::InterstitialViewer(AdPlacements placement) const {
  return Find(interstialAdViewers_, placement);
}
RewardedAdViewer* AdsHandler::RewardedViewer(AdPlacements placement) const { return Find(rewardedAdViewers_, placement); }

ENGINE_REGISTER_TYPE(AdsHandler, "AdsHandler");
