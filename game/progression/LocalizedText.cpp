/*
 * Fills a text label once at start from the plugin's localization; the same lookup is static, so
 * it also works without a component.
 */
#include "game/progression/LocalizedText.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/PluginManager.h"

namespace Fablewick::UI {

void LocalizedText::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, textId);
  ENGINE_FIELD(v, text);
}

void LocalizedText::OnStart() {
  // A label set in the content wins over the one on this object.
  if (!text) text = Owner().GetComponent<engine::Text>();
  if (text && !textId.empty()) text->text = Get(textId, text->text);
}

std::string LocalizedText::Get(const std::string& key, const std::string& def) {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  // Either the plugin or its localization may be null, and both cases give def.
  return plugin && plugin->Localization() ? plugin->Localization()->GetText(key, def) : def;
}

}  // namespace Fablewick::UI

ENGINE_REGISTER_TYPE(Fablewick::UI::LocalizedText, "LocalizedText");
