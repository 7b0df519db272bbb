#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
}
class PlayerInfo;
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

// The maker's plugin: root and service locator of the dialogs, the localization table and the rate
// prompt. One data asset of the content, started once per run by the shell.
// Partial: no in-app browser (WebView) and no analytics module reference yet.
class PluginManager : public engine::DataAsset {
 public:
  // Content fields (keys as named):
  bool isCountryRussia = false;      // the mediation route, set by remote configuration; default false
  bool isremoteInitialised = false;  // the first remote-configuration fetch has ended; default false
  engine::Ref<QuilletPluginConfig> config;  // the plugin's addresses and codes; default: built-in values

  // Run-time state: the services below.

  PluginManager();
  ~PluginManager() override;

  // The started plugin, or none before Init.
  static PluginManager* Instance();
  static engine::Event<>& OnInitialize();
  // Starts the plugin once per run: config (a default manager of this world when the content gives
  // none) becomes Instance and creates its services; nothing when a plugin is already ready.
  static void Init(PluginManager* config, engine::Component* host, PluginResources* resources);

  void VisitFields(engine::FieldVisitor& v) override;

  bool IsReady() const { return ready_; }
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
  std::unique_ptr<QuilletPlugin::Localization::CSV::LocalizationManager> localization_;
  std::unique_ptr<QuilletPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb> moreAppsThumb_;
  std::unique_ptr<QuilletPluginConfig> builtInConfig_;
  engine::Ref<QuilletPlugin::UI::RateUs::LovingTheGame> lovingTheGame_;
};

}  // namespace QuilletPlugin::Core
