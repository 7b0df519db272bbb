/*
 * Brings up the plugin's services once and makes them reachable through a single registered
 * manager. Init picks the content's manager or a fallback owned by the current world, and Start
 * registers it, begins analytics, creates the services and the rate prompt, and then raises the
 * initialised event. Until that event, the manager can already be found through Instance while
 * some of its service getters still return null, so callers must test for that or wait for
 * IsReady.
 */
#include "game/services/plugin/PluginManager.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Canvas.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/config/PlayerInfo.h"
#include "game/services/config/RemoteConfigManager.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/LovingTheGame.h"
#include "game/services/plugin/MoreAppsThumb.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/UIManager.h"
#include "game/services/plugin/WebViewManager.h"

namespace QuilletPlugin::Core {

namespace {

// Per-world plugin state: the initialised event, and the manager used when the content has none.
class PluginState : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  engine::Event<> initialized;
  std::unique_ptr<PluginManager> fallback;
};

}  // namespace

PluginManager::PluginManager() = default;
PluginManager::~PluginManager() {
  // Clears the slot only if this manager holds it, so destroying an unused one leaves the running
  // plugin registered.
  if (Instance() == this) engine::ServiceSlot<PluginManager>::Clear();
}

PluginManager* PluginManager::Instance() { return engine::ServiceSlot<PluginManager>::Get(); }

engine::Event<>& PluginManager::OnInitialize() {
  static engine::Event<> none;
  engine::World* world = engine::World::Current();
  return world ? world->System<PluginState>().initialized : none;
}

void PluginManager::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, isCountryRussia);
  ENGINE_FIELD(v, isremoteInitialised);
  ENGINE_FIELD(v, config);
  ENGINE_FIELD(v, analyticsManager);
}

::RemoteConfigManager* PluginManager::RemoteConfig() const {
  // A manager set on this object takes precedence over the running one.
  if (::RemoteConfigManager* set = _remoteConfigManager.Get()) return set;
  return ::RemoteConfigManager::Instance();
}

engine::Canvas* PluginManager::FetchCanvas() {
  engine::World* world = engine::World::Current();
  return world ? world->FindObjectOfType<engine::Canvas>() : nullptr;
}

QuilletPluginConfig& PluginManager::Config() {
  if (QuilletPluginConfig* c = config.Get()) return *c;
  // Created on first use and then kept, so changes made through the returned reference last as
  // long as no content settings are set.
  if (!builtInConfig_) builtInConfig_ = std::make_unique<QuilletPluginConfig>();
  return *builtInConfig_;
}

::PlayerInfo* PluginManager::PlayerInfo() const { return ::PlayerInfo::GetPlayerInfo(); }

QuilletPlugin::UI::RateUs::LovingTheGame* PluginManager::LovingTheGame() const { return lovingTheGame_.Get(); }

void PluginManager::Init(PluginManager* config, engine::Component* host, PluginResources* resources) {
  // A registered manager that is not ready yet doesn't stop the call here.
  if (PluginManager* running = Instance(); running && running->IsReady()) return;
  if (!config) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    auto& fallback = world->System<PluginState>().fallback;
    // The world's state owns the fallback, so a later Init without a config reuses it instead of
    // making another.
    if (!fallback) fallback = std::make_unique<PluginManager>();
    config = fallback.get();
  }
  config->Start(host, resources);
}

void PluginManager::Start(engine::Component* host, PluginResources* resources) {
  if (ready_) return;
  engine::World* world = host ? &host->GetWorld() : engine::World::Current();
  // Leaving before anything is registered or marked ready lets a later Init try again.
  if (!world) return;
  engine::ServiceSlot<PluginManager>::Set(this);
  resources_ = resources;
  ::PlayerInfo::GetPlayerInfo();
  // Analytics begins before the services below exist. With a host its Init runs as a routine on
  // that component; without one the service is initialised by a direct call.
  if (auto* analytics = analyticsManager.Get()) {
    if (host) host->StartRoutine(analytics->Init());
    else analytics->InitAnalyticsService();
  }
  // Without resources the table asset is null, and the manager is still created, so Localization()
  // is non-null after this line.
  localization_ = std::make_unique<QuilletPlugin::Localization::CSV::LocalizationManager>(
      resources ? resources->Localization.Get() : nullptr, world->Device().language);
  ui_ = std::make_unique<QuilletPlugin::UI::UIManager>();
  webView_ = std::make_unique<QuilletPlugin::WebView::WebViewManager>();
  moreAppsThumb_ = std::make_unique<QuilletPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb>(*world);
  engine::SceneObject* promptObject = world->CreateObject("LovingTheGame");
  lovingTheGame_ = promptObject->AddComponent<QuilletPlugin::UI::RateUs::LovingTheGame>();
  // The prompt has to outlive scene changes, because it is created only here and Start does
  // nothing once the plugin is ready.
  world->DontDestroyOnLoad(promptObject);
  // Set before the event is raised, so handlers find IsReady true and the services in place.
  ready_ = true;
  OnInitialize().Invoke();
}

}  // namespace QuilletPlugin::Core

ENGINE_REGISTER_TYPE(QuilletPlugin::Core::PluginManager, "PluginManager");
