#pragma once

#include "game/core/entities/IEGround.h"

namespace Core::Entities {

// The scene's main ground: the last resort of every drop.
class IEMainGround : public IEGround {
 public:
  // Takes every object, giving it the depth of its lower edge.
  bool OnHandleInteractee(IObject* interactee) override;
};

}  // namespace Core::Entities
