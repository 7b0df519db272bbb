#include "game/services/plugin/PluginResources.h"

#include "engine/content/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace QuilletPlugin {

void PluginResources::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, Localization);
  ENGINE_FIELD(v, parentalGateAge);
  ENGINE_FIELD(v, ParentalGate);
  ENGINE_FIELD(v, Feedback);
  ENGINE_FIELD(v, ConsentPrivacyPolicy);
}

}  // namespace QuilletPlugin

ENGINE_REGISTER_TYPE(QuilletPlugin::PluginResources, "PluginResources");
