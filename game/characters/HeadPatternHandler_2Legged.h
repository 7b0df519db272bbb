#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the head pattern (saved under "headTexture"): the sprite under "headPattern"
// (shown only with one), the colour under "color".
class HeadPatternHandler_2Legged : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> headPattern;  // the head pattern; may be absent

  // Run-time state:
  engine::Color headpatterColor = engine::Color::White();  // the headPattern colour at the last option; white

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one) and is on only with one;
  // headpatterColor takes the renderer's colour and is saved with the GUIDs.
  void Apply(const std::string& headPatternGuid);
  // The option, then the renderers take the colour, which is saved.
  void Apply(const std::string& headPatternGuid, engine::Color color);
  // The renderers take the colour, which is saved.
  void ApplyPatternColor(engine::Color color);
  // headpatterColor becomes the colour, which is applied.
  void SetPatternColor(engine::Color color);
};

}  // namespace Core::Entities::Character_2
