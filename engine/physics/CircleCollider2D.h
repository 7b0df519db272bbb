#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of Radius centred on Offset; it grows with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  void CopyShapeFrom(const Collider2D& other) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void BuildOutline(ShapeOutline& out) const override;

 private:
  // Content fields (keys as named):
  float radius_ = 0.5f;  // local units, scaled by the larger of x and y; zero or less: no shape
};

}  // namespace engine
