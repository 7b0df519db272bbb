#pragma once

#include "game/characters/WornItem.h"

// A tail ribbon (id 16): worn in a pet's tail-ribbon slot, kept on when let go there.
class TailRibbon : public Core::Entities::Character_2::Wearable::WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
  // The worn item's parenting, then the ribbon at its own size.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
};
