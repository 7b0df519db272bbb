#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class TextAsset;
}  // namespace engine

namespace QuilletPlugin {

// The plugin's content beside the shell: its dialog templates and the localization table. The
// templates that are objects of the shell's own scene rest inactive until a copy is asked for.
class PluginResources : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::TextAsset> Localization;         // the localization table; default none (defaults shown)
  engine::Ref<engine::SceneObject> RateUsDialog;       // template of the simple rate-us dialog; default none
  engine::Ref<engine::SceneObject> parentalGateAge;    // template of the year-of-birth gate; default none
  engine::Ref<engine::SceneObject> ParentalGate;       // template of the digit gate; default none
  engine::Ref<engine::SceneObject> Feedback;           // template of the feedback form; default none
  engine::Ref<engine::SceneObject> RateUsStar;         // the star rate-us screen; default none
  engine::Ref<engine::SceneObject> ConsentPrivacyPolicy;  // template of the consent dialog; default none

  void VisitFields(engine::FieldVisitor& v) override;
  // Deactivates the rate-us dialog, the digit gate, the feedback form and the star screen.
  void OnCreate() override;

  // The direct child of that name, or none.
  engine::SceneObject* FindChildObject(std::string_view name) const;
  // The component of type T on the direct child of that name, or none.
  template <class T>
  T* FindChildComponent(std::string_view name) const {
    engine::SceneObject* child = FindChildObject(name);
    return child ? child->GetComponent<T>() : nullptr;
  }
};

}  // namespace QuilletPlugin
