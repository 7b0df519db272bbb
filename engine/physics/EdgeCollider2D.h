#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line through Points (two-sided, no area), optionally thickened by EdgeRadius.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

  void CopyShapeFrom(const Collider2D& other) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void BuildOutline(ShapeOutline& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius_ = 0;
};

}  // namespace engine
