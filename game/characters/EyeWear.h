#pragma once

#include "game/characters/WornItem.h"

namespace engine {
class Sprite;
}

namespace Core::Entities::Character_2::Wearable {

// Glasses (id 11): worn in the eye slot, kept on when let go there.
class EyeWear : public WornItem {
 public:
  // Content fields (keys as named):
  bool is3Dgoggle = false;  // wearing it starts the 3D glasses colour effect; false
  engine::Ref<engine::Sprite> AlphaSprite;  // the sprite that effect shows; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
