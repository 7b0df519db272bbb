#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// The look handler of the front and back hair.
// Partial: hair styles and their saved keys come with the look handlers.
class HairHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> foreHair;  // the front hair's renderer; may be absent
  engine::Ref<engine::SpriteRenderer> backHair;  // the back hair's renderer; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  // Both hair renderers take the colour.
  void SetHairColor(engine::Color color);
  engine::Color GetHairColor() const;
};

}  // namespace Core::Entities::Character_2
