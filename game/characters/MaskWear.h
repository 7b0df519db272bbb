#pragma once

#include "game/characters/WornItem.h"

namespace Core::Entities::Character_2::Wearable {

// A face mask (id 4163) of the clinic: worn in the mask slot; a plain surface leaves its order as it is.
class MaskWear : public WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
