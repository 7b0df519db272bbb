#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more closed paths, each a simple polygon (convex or not); the shape is their union.
class PolygonCollider2D : public Collider2D {
 public:
  int PathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int count);
  const std::vector<Vec2>& Path(int index) const;  // an empty path when out of range
  void SetPath(int index, std::vector<Vec2> points);  // grows the path list as needed
  // The first path.
  const std::vector<Vec2>& Points() const { return Path(0); }
  void SetPoints(std::vector<Vec2> points);

  void CopyShapeFrom(const Collider2D& other) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void BuildOutline(ShapeOutline& out) const override;

 private:
  struct PathPoints {
    // Content fields (keys as named):
    std::vector<Vec2> points;  // the closed outline, local units from the offset
    void VisitFields(FieldVisitor& v);
  };

  // Content fields (keys as named; "points" also sets the first path):
  // the outlines, a unit square by default
  std::vector<PathPoints> paths_{PathPoints{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}};
};

}  // namespace engine
