/*
 * Supplies the rectangle shape behind the collider base. Setters store a value and then call
 * ShapeChanged; BoxCorners turns the stored values into geometry, and BuildOutline wraps the same
 * corners as an area, so both describe one box.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

ENGINE_REGISTER_TYPE(BoxCollider2D, "BoxCollider2D");

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = std::isfinite(radius) && radius > 0 ? radius : 0;
  ShapeChanged();
}

void BoxCollider2D::CopyShapeFrom(const Collider2D& other) {
  if (auto* box = dynamic_cast<const BoxCollider2D*>(&other)) {
    size_ = box->size_;
    edgeRadius_ = box->edgeRadius_;
  }
  // Runs last because the base reports the shape change, which must come after the size and radius
  // are in place.
  Collider2D::CopyShapeFrom(other);
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
  Collider2D::VisitFields(v);
  ENGINE_FIELD(v, size_);
  ENGINE_FIELD(v, edgeRadius_);
}

void BoxCollider2D::BuildOutline(ShapeOutline& out) const {
  Vec2 corners[4];
  float radius = 0;
  if (!BoxCorners(corners, radius)) {
    out.problem = fmt::format("has a size of zero or less ({}, {})", size_.x, size_.y);
    return;
  }
  out.areas.push_back({corners[0], corners[1], corners[2], corners[3]});
  out.edgeRadius = radius;
}

bool BoxCollider2D::BoxCorners(Vec2 (&corners)[4], float& edgeRadius) const {
  // Written as a negated test so that a NaN size is refused too.
  if (!(size_.x > 0 && size_.y > 0 && std::isfinite(size_.x) && std::isfinite(size_.y))) return false;
  Vec2 h = size_ * 0.5f, o = Offset();
  // Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1,
  // -0.5), (1, 0.5), (-1, 0.5).
  corners[0] = {o.x - h.x, o.y - h.y};
  corners[1] = {o.x + h.x, o.y - h.y};
  corners[2] = {o.x + h.x, o.y + h.y};
  corners[3] = {o.x - h.x, o.y + h.y};
  // Checked again because VisitFields hands out the field directly, past the setter's clamp.
  edgeRadius = std::isfinite(edgeRadius_) && edgeRadius_ > 0 ? edgeRadius_ : 0;
  return true;
}

}  // namespace engine
