/*
 * Supplies the circle shape behind the collider base: the radius is stored as given and judged
 * only in BuildOutline, which emits one circle or a problem text.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

ENGINE_REGISTER_TYPE(CircleCollider2D, "CircleCollider2D");

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::CopyShapeFrom(const Collider2D& other) {
  // Another kind of collider leaves the radius alone; the base call still takes its offset and
  // reports the change.
  if (auto* circle = dynamic_cast<const CircleCollider2D*>(&other)) radius_ = circle->radius_;
  Collider2D::CopyShapeFrom(other);
}

void CircleCollider2D::VisitFields(FieldVisitor& v) {
  Collider2D::VisitFields(v);
  ENGINE_FIELD(v, radius_);
}

void CircleCollider2D::BuildOutline(ShapeOutline& out) const {
  if (!(radius_ > 0 && std::isfinite(radius_))) {
    out.problem = fmt::format("has a radius of zero or less ({})", radius_);
    return;
  }
  out.circles.push_back({Offset(), radius_});
}

}  // namespace engine
