#pragma once

#include "game/characters/WornItem.h"

namespace Core::Entities::Character_2::Wearable {

// Neck wear (id 5007): no character takes it by a drop, yet one that wears it lets go of it.
class NeckWear : public WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
