#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of Size centred on Offset, optionally rounded by EdgeRadius.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

  void CopyShapeFrom(const Collider2D& other) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void BuildOutline(ShapeOutline& out) const override;
  bool BoxCorners(Vec2 (&corners)[4], float& edgeRadius) const override;

 private:
  // Content fields (keys as named):
  Vec2 size_{1, 1};  // width and height (local units, scaled with the object); zero or less: no shape
  float edgeRadius_ = 0;  // rounds the corners outward by this radius (local units)
};

}  // namespace engine
