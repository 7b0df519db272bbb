#pragma once

#include "game/core/entities/IEWall.h"

namespace Core::Entities {

// A wall rail: only wall-mounted objects are taken, and they rest on its top edge.
class IEWallOnly : public IEWall {
 public:
  // A wall-mounted object not above the rail's top moves onto it, behind the rail by depth.
  bool OnHandleInteractee(IObject* interactee) override;
};

}  // namespace Core::Entities
