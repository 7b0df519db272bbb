#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities {
struct HairStyle;
}

namespace Core::Entities::Character_2 {

// The look handler of the front and back hair. Saved keys: "backHair" and "foreHair" (sprite
// GUIDs) and "foreHairColor" (colour text); a colour text that does not parse leaves the front
// hair red, the back hair as it was.
class HairHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> foreHair;  // the front hair's renderer; may be absent
  engine::Ref<engine::SpriteRenderer> backHair;  // the back hair's renderer; may be absent

  // Run-time state:
  engine::Color hairColor = engine::Color::White();  // the front hair's colour at the last option; white

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;

  // A hair option: each renderer shows the sprite of its GUID (none clears and hides it); the
  // front hair's colour is kept as hairColor and saved with the GUIDs.
  void Apply(const std::string& backHairGuid, const std::string& foreHairGuid);
  // The option, then both renderers take the colour, which is saved.
  void Apply(const std::string& backHairGuid, const std::string& foreHairGuid, engine::Color color);
  // A hair style: its sprites by their GUIDs, saving hairColor as it stands.
  void Apply(const HairStyle& style);
  // Both renderers take the colour, which is saved.
  void Apply(engine::Color color);
  // hairColor becomes the colour, which is applied.
  void SetHairColor(engine::Color color);
  // The front hair's colour; white without a front renderer.
  engine::Color GetHairColor() const;

 private:
  void ShowSprites(const std::string& backHairGuid, const std::string& foreHairGuid);
};

}  // namespace Core::Entities::Character_2
