#include "engine/physics/ConvexQuad.h"

#include <cmath>

namespace engine {

namespace {

// Corners nearer than this (squared) are left to Set, which welds those nearer than half a slop.
constexpr float kWeldMargin = (2.0f * b2_linearSlop) * (2.0f * b2_linearSlop);
// Each corner must lie this clearly (the sine of its angle, squared) to the left of every edge
// it is not on, so that Set's hull search, rounding included, keeps all four in this order.
constexpr float kClearTurn = 1e-8f;

}  // namespace

bool SetConvexQuad(b2PolygonShape& out, const b2Vec2 (&v)[4]) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return false;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (!(b2DistanceSquared(v[i], v[j]) >= kWeldMargin)) return false;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 edge = v[(i + 1) & 3] - v[i];
    for (int k = 2; k < 4; ++k) {
      const b2Vec2 to = v[(i + k) & 3] - v[i];
      const float turn = b2Cross(edge, to);
      if (!(turn > 0 && turn * turn > kClearTurn * edge.LengthSquared() * to.LengthSquared())) return false;
    }
  }
  // Set's hull starts at the rightmost corner, the lowest of those as far right.
  int first = 0;
  for (int i = 1; i < 4; ++i)
    if (v[i].x > v[first].x || (v[i].x == v[first].x && v[i].y < v[first].y)) first = i;
  out.m_count = 4;
  for (int i = 0; i < 4; ++i) out.m_vertices[i] = v[(first + i) & 3];
  const b2Vec2* vs = out.m_vertices;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 edge = vs[(i + 1) & 3] - vs[i];
    out.m_normals[i] = b2Cross(edge, 1.0f);
    out.m_normals[i].Normalize();
  }
  // The centroid of the fan from the first corner, as Set sums it.
  b2Vec2 c(0.0f, 0.0f);
  float area = 0.0f;
  const b2Vec2 s = vs[0];
  const float inv3 = 1.0f / 3.0f;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 p1 = vs[0] - s;
    const b2Vec2 p2 = vs[i] - s;
    const b2Vec2 p3 = i + 1 < 4 ? vs[i + 1] - s : vs[0] - s;
    const b2Vec2 e1 = p2 - p1;
    const b2Vec2 e2 = p3 - p1;
    const float triangleArea = 0.5f * b2Cross(e1, e2);
    area += triangleArea;
    c += triangleArea * inv3 * (p1 + p2 + p3);
  }
  out.m_centroid = (1.0f / area) * c + s;
  return true;
}

}  // namespace engine
