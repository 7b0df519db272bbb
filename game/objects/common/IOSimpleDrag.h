#pragma once

#include "game/core/entities/IOSimple.h"

namespace Core::Entities {

// A prop that is only dragged about (entity id 8): it may be let go only on the ground, a wall
// or a boundary strip, and takes part in no merge.
class IOSimpleDrag : public IOSimple {
 public:
  // Content fields: none (the prop's).

  // Replaces the prop's set-up: id 8, those three partners, no merge kind.
  void Init() override;
};

}  // namespace Core::Entities
