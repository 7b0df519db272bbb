#pragma once

#include "game/core/entities/IOSimple.h"
#include "game/objects/common/DragTilt.h"

namespace _Brindlewood::Scripts {

// A toy rocket: an ordinary prop that leans its nose along the way it is dragged (a step longer
// than 0.05 sets a new lean) and relaxes when still; let go, it drops like any prop.
class IORocket : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named): those of the prop.

  // Run-time state:
  engine::Vec2 move;  // the last drag step
  Core::DragTilt rotation;

  void OnMoved(engine::Vec2 step) override;
  void IUpdate() override;
};

}  // namespace _Brindlewood::Scripts
