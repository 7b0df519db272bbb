#pragma once

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the whiskers: it carries its saved data and changes nothing shown.
class WhiskerHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> leftWhisker;   // the left whiskers; may be absent
  engine::Ref<engine::SpriteRenderer> rightWhisker;  // the right whiskers; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core::Entities::Character_2
