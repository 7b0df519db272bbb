/*
 * Holds points inside an area's box, tests whether they have left it, and sends an item back to
 * its home.
 */
#include "game/characters/Tether.h"

#include <algorithm>
#include <optional>

#include "engine/physics/Collider2D.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"

namespace Core::Entities::Character_2::Wearable {

engine::Vec3 Tether::Clamp(engine::Vec3 position, const engine::Collider2D* area) {
  if (!area) return position;
  const engine::Bounds2D box = area->Bounds();
  // With a box from x 2 to 5, an x of 7 becomes 5 and an x of 3 stays; z passes through.
  return {std::clamp(position.x, box.min.x, box.max.x), std::clamp(position.y, box.min.y, box.max.y), position.z};
}

bool Tether::Outside(engine::Vec3 position, const engine::Collider2D* area) {
  if (!area) return false;
  const engine::Bounds2D box = area->Bounds();
  // The comparisons are strict, so a point on the edge, such as one Clamp has just returned,
  // counts as inside.
  return position.x < box.min.x || position.x > box.max.x || position.y < box.min.y || position.y > box.max.y;
}

engine::Vec2 Tether::Min(const engine::Collider2D* area) { return area ? area->Bounds().min : engine::Vec2{}; }

engine::Vec2 Tether::Max(const engine::Collider2D* area) { return area ? area->Bounds().max : engine::Vec2{}; }

void Tether::ReturnHome(IObject& item, IEntity* home, engine::Vec3 initPos) {
  // Parented first, because initPos is measured in the home's space.
  item.SetParent(home, nullptr);
  item.MoveTo(initPos, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.075f, std::nullopt), true);
}

}  // namespace Core::Entities::Character_2::Wearable
