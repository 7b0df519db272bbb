#pragma once

#include "game/bases/common/IOContainer.h"

namespace Core::Entities {

// A basket or a fridge (entity id 28): a container that props are dropped into; it plays its two
// sound keys as the template gives them.
class IOBasket : public IOContainer {
 public:
  // Content fields: none (the container's slot and sounds).

  // Id 28 and the places it may be dropped on: ground, wall, ground surface, a hand, boundaries,
  // props.
  void Init() override;
};

}  // namespace Core::Entities
