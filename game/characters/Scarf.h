#pragma once

#include "game/characters/WornItem.h"

// A scarf (id 47): worn in the neck slot (saved as "Scarf"), kept on when let go there.
class Scarf : public Core::Entities::Character_2::Wearable::WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
};
