/*
 * Draws a line as a chain of separate coloured quads, one per segment. WorldPositions brings the
 * points into world space for both Rasterize and GetBounds. Width and colour run from the start
 * values to the end values by point index, not by distance along the line.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

ENGINE_REGISTER_TYPE(LineRenderer, "LineRenderer");

void LineRenderer::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  ENGINE_FIELD(v, positions);
  ENGINE_FIELD(v, useWorldSpace);
  ENGINE_FIELD(v, loop);
  ENGINE_FIELD(v, startWidth);
  ENGINE_FIELD(v, endWidth);
  ENGINE_FIELD(v, startColor);
  ENGINE_FIELD(v, endColor);
}

void LineRenderer::SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? positions[index] : Vec3{};
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < PositionCount()) positions[index] = p;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vec3> out;
  const Mat4 m = Owner().transform().LocalToWorld();
  for (const Vec3& p : positions) out.push_back(m.MultiplyPoint(p));
  return out;
}

Bounds LineRenderer::GetBounds() const {
  const std::vector<Vec3> points = WorldPositions();
  if (points.empty()) return Renderer::GetBounds();
  Bounds b = BoundsOf(points);
  // The line reaches half its width to either side of its points, so the wider end sets the
  // margin: widths 1 and 3 give 1.5.
  const float pad = std::max(startWidth, endWidth) / 2;
  b.extents += Vec3{pad, pad, 0};
  return b;
}

void LineRenderer::Rasterize(RasterTarget& target) const {
  std::vector<Vec3> points = WorldPositions();
  if (points.size() < 2) return;
  if (loop) points.push_back(points.front());
  // At least two points are left here, so last is 1 or more and the divisions below are sound. The
  // closing point of a loop counts too and gets the end width and colour.
  const float last = static_cast<float>(points.size() - 1);
  const Color tint = MaterialTint();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const float t0 = i / last, t1 = (i + 1) / last;
    const Vec3 a = points[i], b = points[i + 1];
    const Vec2 dir = (b - a).xy().Normalized();
    // Points that coincide in x and y give no direction to widen across, even when their z
    // differs.
    if (dir.SqrLength() == 0) continue;
    const Vec3 normal{-dir.y, dir.x, 0};
    // Half widths, since the quad extends both ways from the line. With three points and widths 2
    // to 4, the first segment has t from 0 to 0.5 and half widths 1 and 1.5.
    const float w0 = (startWidth + (endWidth - startWidth) * t0) / 2;
    const float w1 = (startWidth + (endWidth - startWidth) * t1) / 2;
    const Color c0 = Color::Lerp(startColor, endColor, t0) * tint, c1 = Color::Lerp(startColor, endColor, t1) * tint;
    const std::array<Vec3, 4> quad{a - normal * w0, a + normal * w0, b + normal * w1, b - normal * w1};
    const std::array<Color, 4> colors{c0, c0, c1, c1};
    target.DrawColoredTriangles(quad, colors, kQuadTriangles);
  }
}

}  // namespace engine
