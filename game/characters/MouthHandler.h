#pragma once

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// The look handler of the mouth sprite.
// Partial: mouth options and their saved keys come with the look handlers.
class MouthHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> mouth;  // the mouth's renderer; may be absent

  // Run-time state:
  engine::Ref<engine::Sprite> appliedSprite;  // the sprite last applied, or none

  void VisitFields(engine::FieldVisitor& v) override;
  // Puts the applied sprite back on the renderer (the animation may have changed it).
  void UpdateMouth();
};

}  // namespace Core::Entities::Character_2
