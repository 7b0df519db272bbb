#pragma once

#include "engine/math/Vec3.h"

namespace engine {
class Collider2D;
}
namespace Core::Entities {
class IEntity;
class IObject;
}  // namespace Core::Entities

namespace Core::Entities::Character_2::Wearable {

// What the clinic items that hang on an object of the room share (the oxygen mask on its holder,
// the drip band on its stand): they can be pulled about only inside an area, go back home when let
// go on the floor or a wall, and when the one wearing them walks out of the area.
struct Tether {
  // The proposed position with x and y held inside the area's world bounds; no area: no limit.
  static engine::Vec3 Clamp(engine::Vec3 position, const engine::Collider2D* area);
  // True when the point lies outside the area's world bounds; no area: never.
  static bool Outside(engine::Vec3 position, const engine::Collider2D* area);
  // Back under home, then a linear move to its local home position (alpha step 0.075 a tick).
  static void ReturnHome(IObject& item, IEntity* home, engine::Vec3 initPos);
};

}  // namespace Core::Entities::Character_2::Wearable
