/*
 * Supplies an open line as the collider's shape. The setters store points and radius and report
 * the change; BuildOutline shifts the points by the offset into one chain, or records a problem
 * when there are too few.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

ENGINE_REGISTER_TYPE(EdgeCollider2D, "EdgeCollider2D");

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = std::isfinite(radius) && radius > 0 ? radius : 0;
  ShapeChanged();
}

void EdgeCollider2D::CopyShapeFrom(const Collider2D& other) {
  if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&other)) {
    points_ = edge->points_;
    edgeRadius_ = edge->edgeRadius_;
  }
  // Called after the copies, since the base's offset change is what reports the new shape.
  Collider2D::CopyShapeFrom(other);
}

void EdgeCollider2D::VisitFields(FieldVisitor& v) {
  Collider2D::VisitFields(v);
  ENGINE_FIELD(v, points_);
  ENGINE_FIELD(v, edgeRadius_);
}

void EdgeCollider2D::BuildOutline(ShapeOutline& out) const {
  if (points_.size() < 2) {
    out.problem = "has fewer than 2 points";
    return;
  }
  std::vector<Vec2> chain;
  chain.reserve(points_.size());
  // Points are stored relative to the offset: with offset (0, 2), (-0.5, 0) becomes (-0.5, 2).
  for (Vec2 p : points_) chain.push_back(p + Offset());
  out.chains.push_back(std::move(chain));
  // The field can be set through VisitFields without the setter's clamp, so it is checked here as
  // well.
  out.edgeRadius = std::isfinite(edgeRadius_) && edgeRadius_ > 0 ? edgeRadius_ : 0;
}

}  // namespace engine
