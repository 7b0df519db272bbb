#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"

namespace Core::Entities {
class IObject;
}

namespace Core {

// The tilt of a toy that leans its picture along the way it is dragged and relaxes when still.
struct DragTilt {
  engine::Quat target = engine::Quat::Identity();

  // One frame: while dragged and the move is longer than minLength, the target points the toy's up
  // along the move; the target then eases 10% toward upright and the toy 20% toward the target.
  void Step(Core::Entities::IObject& toy, engine::Vec2 move, float minLength);
};

}  // namespace Core
