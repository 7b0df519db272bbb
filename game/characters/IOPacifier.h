#pragma once

#include "engine/core/Ref.h"
#include "game/characters/WornItem.h"

namespace engine {
class Sprite;
}

namespace Core::Entities::Character_2::Wearable {

// A pacifier (id 5026): lying about it shows one sprite, in a mouth (the pacifier slot) the other.
// Only a new-born baby takes it by a drop.
class IOPacifier : public WornItem {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Sprite> firstSprite;  // the pacifier lying about; none
  engine::Ref<engine::Sprite> secSprite;    // the pacifier in a mouth; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5026, taken by a new-born baby too; shows firstSprite.
  void Init() override;
  // Nonzero: secSprite; zero: firstSprite.
  void SetSprite(int which);
};

}  // namespace Core::Entities::Character_2::Wearable
