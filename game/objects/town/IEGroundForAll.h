#pragma once

#include "game/core/entities/IEGround.h"

namespace Core::Entities {

// A ground that keeps what lands on it (a sand pit): the object becomes its child and takes the
// depth of its lower edge, where it lies. What it keeps is saved in its record, once, and comes back
// on it (the record of its surface base: "name", "children").
class IEGroundForAll : public IEGround {
 public:
  // An object whose lower edge is not below the ground's: parented, given its depth, x and y kept.
  bool OnHandleInteractee(IObject* interactee) override;
};

}  // namespace Core::Entities
