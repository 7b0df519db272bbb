/*
 * Turns a tap on a scene object into a gated request to open a store link. Init copies the link
 * from the plugin's settings and OnTap hands it to the UI manager, while the pointer handlers
 * return null.
 */
#include "game/services/plugin/URLRedirect.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"

void URLRedirect::OnCreate() {
  Core::Entities::IObject::OnCreate();
  SetISystem();
}

void URLRedirect::Init() {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  TovikIlandPromo = plugin ? plugin->Config().SIBLING_APP_URL : std::string();
}

Core::Entities::IObject* URLRedirect::OnPointerDown(engine::Vec2, int) { return nullptr; }
Core::Entities::IObject* URLRedirect::OnPointerDrag(engine::Vec2, int) { return nullptr; }
Core::Entities::IObject* URLRedirect::OnPointerUp(engine::Vec2, int) { return nullptr; }

bool URLRedirect::OnTap(engine::Vec2, int) {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  // Init leaves the link empty when there was no plugin manager, so the tap tries once more to
  // read it.
  if (TovikIlandPromo.empty()) Init();
  // An outbound link like any other: the parental gate comes first.
  if (plugin && plugin->UI()) plugin->UI()->OpenLinkAfterGate(TovikIlandPromo);
  return true;
}

ENGINE_REGISTER_TYPE(URLRedirect, "URLRedirect");
