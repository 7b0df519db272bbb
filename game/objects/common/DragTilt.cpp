#include "game/objects/common/DragTilt.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "game/core/entities/IObject.h"

namespace Core {

void DragTilt::Step(Core::Entities::IObject& toy, engine::Vec2 move, float minLength) {
  if (toy.IsSelected() && std::hypot(move.x, move.y) > minLength) {
    // The turn about the view axis that carries the up axis (0, 1) onto the move.
    const float degrees = std::atan2(-move.x, move.y) * 180.f / std::numbers::pi_v<float>;
    target = engine::Quat::Euler(0, 0, degrees);
  }
  target = engine::Quat::Slerp(target, engine::Quat::Identity(), 0.1f);
  toy.SetLocalRotation(engine::Quat::Slerp(toy.transform().LocalRotation(), target, 0.2f));
}

}  // namespace Core
