/*
 * Copies shape and offset between 2D colliders and tests whether two of them overlap by their
 * bounds.
 */
#include "game/core/util/Collider2DExtension.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Library::Extensions {

namespace {
template <class T>
bool BothAre(const engine::Collider2D& a, const engine::Collider2D& b) {
  return dynamic_cast<const T*>(&a) && dynamic_cast<const T*>(&b);
}
}  // namespace

void Collider2DExtension::CopyFrom(engine::Collider2D& destination, const engine::Collider2D& source) {
  // A shape is copied only between colliders of the same kind; for a mixed pair just the offset is
  // carried over.
  if (BothAre<engine::BoxCollider2D>(destination, source) || BothAre<engine::PolygonCollider2D>(destination, source) ||
      BothAre<engine::CircleCollider2D>(destination, source)) {
    destination.CopyShapeFrom(source);
  }
  destination.SetOffset(source.Offset());
}

bool Collider2DExtension::IsOverlapping(const engine::Collider2D& self, const engine::Collider2D& other) {
  engine::Bounds2D a = self.Bounds(), b = other.Bounds();
  // Compares bounding boxes, not exact shapes. Touching edges count: a.max.x = 2 and b.min.x = 2
  // overlap.
  bool overlap = a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y;
  // Only the other collider's depth is checked, with both limits included.
  float z = other.transform().Position().z;
  return overlap && z >= -999.f && z <= 999.f;
}

}  // namespace Library::Extensions
