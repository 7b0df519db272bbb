#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// The look handler of the mouth sprite, saved as its sprite GUID under "mouth". The chosen sprite
// is put back after every animation frame, which may have changed the renderer's sprite.
class MouthHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> mouth;  // the mouth's renderer; may be absent

  // Run-time state:
  engine::Ref<engine::Sprite> appliedSprite;  // the sprite last applied, or none

  void VisitFields(engine::FieldVisitor& v) override;
  // The saved sprite, when it resolves, is shown and becomes the applied one (else none is).
  void FromJSON(const nlohmann::json& node) override;
  // A mouth option: the renderer shows the GUID's sprite (none for an unresolved one).
  void Apply(const std::string& mouthGuid);
  // Puts the applied sprite back on the renderer (the animation may have changed it).
  void UpdateMouth();
};

}  // namespace Core::Entities::Character_2
