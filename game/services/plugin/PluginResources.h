#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class TextAsset;
}  // namespace engine

namespace QuilletPlugin {

// The plugin's content beside the shell: its dialog templates and the localization table.
class PluginResources : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::TextAsset> Localization;         // the localization table; default none (defaults shown)
  engine::Ref<engine::SceneObject> parentalGateAge;    // template of the year-of-birth gate; default none
  engine::Ref<engine::SceneObject> ParentalGate;       // template of the digit gate; default none
  engine::Ref<engine::SceneObject> Feedback;           // template of the feedback form; default none
  engine::Ref<engine::SceneObject> ConsentPrivacyPolicy;  // template of the consent dialog; default none

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace QuilletPlugin
