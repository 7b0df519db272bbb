#pragma once

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the blush: it carries its saved data and changes nothing shown.
class BlushHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> blush;  // the blush; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core::Entities::Character_2
