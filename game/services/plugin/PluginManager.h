#pragma once

#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
}
class PlayerInfo;
class RemoteConfigManager;
namespace engine {
class Canvas;
}
namespace QuilletPlugin::Modules::Analytics {
class AnalyticsManager;
}
namespace QuilletPlugin::WebView {
class WebViewManager;
}
namespace QuilletPlugin {
class PluginResources;
class QuilletPluginConfig;
}
namespace QuilletPlugin::Modules::MoreApps::Thumbs {
class MoreAppsThumb;
}
namespace QuilletPlugin::UI {
class UIManager;
}
namespace QuilletPlugin::UI::RateUs {
class LovingTheGame;
}
namespace QuilletPlugin::Localization::CSV {
class LocalizationManager;
}

namespace QuilletPlugin::Core {

// The maker's plugin: root and service locator of the analytics module, the dialogs, the in-app
// browser, the localization table, the cross-promotion strip and the rate prompt. One data asset of
// the content, started once per run by the shell.
class PluginManager : public engine::DataAsset {
 public:
  // Content fields (keys as named):
  bool isCountryRussia = false;      // the mediation route, set by remote configuration; default false
  bool isremoteInitialised = false;  // the first remote-configuration fetch has ended; default false
  engine::Ref<QuilletPluginConfig> config;  // the plugin's addresses and codes; default: built-in values
  engine::Ref<QuilletPlugin::Modules::Analytics::AnalyticsManager> analyticsManager;  // the analytics module; default none (no analytics start)

  // Run-time state: the services below.
  engine::Ref<::RemoteConfigManager> _remoteConfigManager;  // what the analytics start initialises; default: the running one
  engine::Event<bool> webViewClosed;                       // nothing raises it

  PluginManager();
  ~PluginManager() override;

  // The started plugin, or none before Init.
  static PluginManager* Instance();
  static engine::Event<>& OnInitialize();
  // Starts the plugin once per run: config (a default manager of this world when the content gives
  // none) becomes Instance and creates its services; nothing when a plugin is already ready.
  static void Init(PluginManager* config, engine::Component* host, PluginResources* resources);

  void VisitFields(engine::FieldVisitor& v) override;

  // The plugin's own log: silent.
  static void Log(const std::string& logMessage) { (void)logMessage; }
  // The first UI canvas of the loaded scenes, or none.
  static engine::Canvas* FetchCanvas();

  bool IsReady() const { return ready_; }
  QuilletPlugin::Modules::Analytics::AnalyticsManager* AnalyticsManager() const { return analyticsManager.Get(); }
  ::RemoteConfigManager* RemoteConfig() const;
  QuilletPlugin::WebView::WebViewManager* WebView() const { return webView_.get(); }
  PluginResources* Resources() const { return resources_.Get(); }
  QuilletPlugin::UI::UIManager* UI() const { return ui_.get(); }
  ::PlayerInfo* PlayerInfo() const;
  QuilletPlugin::Localization::CSV::LocalizationManager* Localization() const { return localization_.get(); }
  QuilletPlugin::UI::RateUs::LovingTheGame* LovingTheGame() const;
  QuilletPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb* MoreAppsThumb() const { return moreAppsThumb_.get(); }
  // The content's settings, or the built-in ones (which a test may change).
  QuilletPluginConfig& Config();

 private:
  void Start(engine::Component* host, PluginResources* resources);

  bool ready_ = false;
  engine::Ref<PluginResources> resources_;
  std::unique_ptr<QuilletPlugin::UI::UIManager> ui_;
  std::unique_ptr<QuilletPlugin::WebView::WebViewManager> webView_;
  std::unique_ptr<QuilletPlugin::Localization::CSV::LocalizationManager> localization_;
  std::unique_ptr<QuilletPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb> moreAppsThumb_;
  std::unique_ptr<QuilletPluginConfig> builtInConfig_;
  engine::Ref<QuilletPlugin::UI::RateUs::LovingTheGame> lovingTheGame_;
};

}  // namespace QuilletPlugin::Core
