#pragma once

#include "game/bases/common/IOBasket.h"

namespace Core::Entities {

// A shelf that props are put on (entity id 28, a basket's kind); it is
// dropped only on the ground, a hand, the boundaries or a prop, never on a wall or a surface.
class IOShelf : public IOBasket {
 public:
  // Content fields: none (the basket's).

  void Init() override;
};

}  // namespace Core::Entities
