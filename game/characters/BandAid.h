#pragma once

#include "game/characters/WornItem.h"

namespace Core::Entities::Character_2::Wearable {

// A band-aid (id 5012): worn in the first free band-aid slot; let go, it always runs the drop.
class BandAid : public WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
