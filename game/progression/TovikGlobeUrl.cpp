/*
 * Ties the click of the Button on the same object to OpenStorePage from creation to destruction;
 * without a Button nothing is hooked up.
 */
#include "game/progression/TovikGlobeUrl.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

void TovikGlobeUrl::OnCreate() {
  auto* button = Owner().GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<TovikGlobeUrl> self(this);
  button->onClick.Add(this, [self] {
    if (self) self->OpenStorePage();
  });
}

void TovikGlobeUrl::OnDestroy() {
  if (auto* button = Owner().GetComponent<engine::Button>()) button->onClick.RemoveOwner(this);
}

void TovikGlobeUrl::OpenStorePage() {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  // Two C strings cannot be joined with +, so the first becomes a std::string; without a plugin or
  // its UI the tap does nothing.
  if (plugin && plugin->UI()) plugin->UI()->OpenLinkAfterGate(std::string(STORE_PAGE) + REFERRER);
}

ENGINE_REGISTER_TYPE(TovikGlobeUrl, "TovikGlobeUrl");
