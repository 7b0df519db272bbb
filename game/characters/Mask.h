#pragma once

#include "game/characters/WornItem.h"

// A mask (id 4163): worn in the mask slot; put on, it plays its animation on the wearer.
class Mask : public Core::Entities::Character_2::Wearable::WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
  // The slot's order, then the wearer's animator plays the mask's character animation.
  void SetSortingOrder(int order) override;
};
