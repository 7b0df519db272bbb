/*
 * Exposes the plugin's dialog templates as content fields, puts some of them to rest when the
 * component is created, and finds direct children by name.
 */
#include "game/services/plugin/PluginResources.h"

#include "engine/content/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace QuilletPlugin {

void PluginResources::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, Localization);
  ENGINE_FIELD(v, RateUsDialog);
  ENGINE_FIELD(v, parentalGateAge);
  ENGINE_FIELD(v, ParentalGate);
  ENGINE_FIELD(v, Feedback);
  ENGINE_FIELD(v, RateUsStar);
  ENGINE_FIELD(v, ConsentPrivacyPolicy);
}

void PluginResources::OnCreate() {
  for (engine::SceneObject* templ : {RateUsDialog.Get(), ParentalGate.Get(), Feedback.Get(), RateUsStar.Get()})
    if (templ) templ->SetActive(false);
}

// Compares names exactly and in child order, so the first of two children with the same name wins.
// Deeper descendants are not searched, and null means no match.
engine::SceneObject* PluginResources::FindChildObject(std::string_view name) const {
  const engine::Transform& t = transform();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (t.Child(i)->Owner().Name() == name) return &t.Child(i)->Owner();
  return nullptr;
}

}  // namespace QuilletPlugin

ENGINE_REGISTER_TYPE(QuilletPlugin::PluginResources, "PluginResources");
