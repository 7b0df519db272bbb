#pragma once

#include "engine/core/Ref.h"
#include "game/characters/WornItem.h"

// Shoes (id 5019): the foot slot hides the item under its wearer and shows its two foot sprites
// on the wearer's feet; it keeps its order and always runs the drop when let go.
class FootWear : public Core::Entities::Character_2::Wearable::WornItem {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RFoot;  // its right shoe, shown on the wearer's right foot; none
  engine::Ref<engine::SpriteRenderer> LFoot;  // its left shoe, shown on the wearer's left foot; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Shoes are drawn by the wearer's feet: the order changes nothing.
  void SetSortingOrder(int /*order*/) override {}
};
