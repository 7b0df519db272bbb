#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the eyebrows: the sprite under "eyebrow", the colour under "color". The chosen
// sprite is put back after animation frames (UpdateEyebrows).
class EyebrowHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> eyebrow;  // the eyebrows; may be absent

  // Run-time state:
  engine::Ref<engine::Sprite> appliedSprite;         // the sprite last applied or loaded, or none
  engine::Color browColor = engine::Color::White();  // the eyebrow colour at the last option; white

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one); browColor takes the renderer's
  // colour and is saved with the GUIDs.
  void Apply(const std::string& eyebrowGuid);
  // The option, then the renderers take the colour, which is saved.
  void Apply(const std::string& eyebrowGuid, engine::Color color);
  // The renderers take the colour, which is saved.
  void Apply(engine::Color color);
  // browColor becomes the colour, which is applied.
  void SetEyebrowColor(engine::Color color);
  // Puts the applied sprite back on the renderer (the animation may have changed it).
  void UpdateEyebrows();
};

}  // namespace Core::Entities::Character_2
