#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline of the given width, its colour and width running from start to end.
class LineRenderer : public Renderer {
 public:
  // Content fields (keys as named):
  std::vector<Vec3> positions;  // the points of the line, in order
  bool useWorldSpace = true;  // false: positions are in the object's local space
  bool loop = false;  // joins the last point back to the first
  float startWidth = 0.1f, endWidth = 0.1f;  // world units at the first and the last point
  Color startColor = Color::White(), endColor = Color::White();  // at the first and the last point

  void VisitFields(FieldVisitor& v) override;

  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;  // zero when out of range
  void SetPosition(int index, Vec3 p);  // ignored when out of range
  void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
  void SetWidth(float start, float end) { startWidth = start; endWidth = end; }
  void SetColors(Color start, Color end) { startColor = start; endColor = end; }

  std::vector<Vec3> WorldPositions() const;
  Bounds GetBounds() const override;
  void Rasterize(RasterTarget& target) const override;
};

}  // namespace engine
