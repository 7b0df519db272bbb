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
  // Content fields (keys as named):
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};  // the line's points (local, from the offset); needs 2+
  float edgeRadius_ = 0;  // thickens the line by this radius (local units)
};

}  // namespace engine
