#pragma once

#include "game/characters/WornItem.h"

namespace Core::Entities::Character_2::Wearable {

// A hat or helmet (id 10): worn in the head slot, kept on when let go there.
class HeadWear : public WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
