#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Fablewick::UI {

// A label that localizes itself on its first frame: the text of textId in the device language,
// with what the label already shows as the fallback.
class LocalizedText : public engine::Component {
 public:
  // Content fields (keys as named):
  std::string textId;  // the localization key; default empty (the label keeps its text)
  engine::Ref<engine::Text> text;  // the label filled; default: the Text on this object

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;

  // The localized text of key, or def when the plugin or its table has none.
  static std::string Get(const std::string& key, const std::string& def);
};

}  // namespace Fablewick::UI
