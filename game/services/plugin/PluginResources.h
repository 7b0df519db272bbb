#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextAsset;
}

namespace QuilletPlugin {

// The plugin's content beside the shell: its templates and the localization table.
class PluginResources : public engine::Component {
 public:
  engine::Ref<engine::TextAsset> Localization;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace QuilletPlugin
