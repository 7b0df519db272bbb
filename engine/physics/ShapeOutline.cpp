/*
 * Turns collider outlines into convex, counter-clockwise polygons within Box2D's limits.
 * ConvexPieces rejects bad paths, cleans and orients the rest, then takes the ring whole or clips
 * it into triangles and merges them. PlainQuad reaches the same result for a simple convex quad
 * without allocating, and returns false for the rest. Mapped carries an outline into another
 * frame, with its problem text. The steps rely on their order: the convexity and ear tests mean
 * something only on a ring that is counter-clockwise and doesn't cross itself.
 */
#include "engine/physics/ShapeOutline.h"

#include <cmath>
#include <algorithm>
#include <numeric>

namespace engine {

ShapeOutline ShapeOutline::Mapped(const Affine2& m) const {
  ShapeOutline out;
  auto mapPath = [&](const std::vector<Vec2>& path) {
    std::vector<Vec2> mapped;
    mapped.reserve(path.size());
    for (Vec2 p : path) mapped.push_back(m.Apply(p));
    return mapped;
  };
  for (const auto& a : areas) out.areas.push_back(mapPath(a));
  for (const auto& c : chains) out.chains.push_back(mapPath(c));
  // One factor serves all radii, so a circle stays a circle even when the map stretches the axes
  // differently.
  float scale = m.RadiusScale();
  for (const auto& c : circles) out.circles.push_back({m.Apply(c.center), c.radius * scale});
  out.edgeRadius = edgeRadius * scale;
  out.problem = problem;
  return out;
}

namespace shape {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Twice the signed area of triangle abc: positive when it turns left, zero when the points are in
// line. (0,0), (2,0), (0,2) gives 4.
float Orient(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - a); }

// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y &&
         p.y <= std::fmax(a.y, b.y);
}

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  // A proper crossing has the ends of each segment strictly on opposite sides of the other; the
  // zero cases below catch touching and overlap.
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
  return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
         (o4 == 0 && OnSegment(c, d, b));
}

// The middle of three corners lies on the straight line through its neighbours.
bool Straight(Vec2 prev, Vec2 at, Vec2 next) {
  Vec2 e1 = at - prev, e2 = next - at;
  // Scaling by both lengths makes this a limit on the sine of the turn, whatever the size of the
  // shape. The dot product keeps spikes: (0,0), (2,0), (1,0) has cross 0 but dot -2, so it is not
  // straight.
  return std::fabs(Cross(e1, e2)) <= 1e-7f * e1.Length() * e2.Length() && Vec2::Dot(e1, e2) > 0;
}

// Drops repeated points (closer than the minimum edge) and points on a straight line.
std::vector<Vec2> Cleaned(const std::vector<Vec2>& path) {
  std::vector<Vec2> out;
  for (Vec2 p : path)
    if (out.empty() || Vec2::Distance(out.back(), p) >= kMinEdge) out.push_back(p);
  while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) < kMinEdge) out.pop_back();
  bool removed = true;
  // Removing a point gives its neighbours a new edge, and the loop steps past the point that
  // slides into its place, so passes repeat until one removes nothing.
  while (removed && out.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      Vec2 prev = out[(i + out.size() - 1) % out.size()], next = out[(i + 1) % out.size()];
      if (Straight(prev, out[i], next)) {
        out.erase(out.begin() + static_cast<long>(i));
        removed = true;
      }
    }
  }
  return out;
}

// Needs a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

// Looks only at the turn at each corner, and a straight corner fails. A five-pointed star drawn in
// one stroke would pass, which is why ConvexPieces and PlainQuad test for crossings first.
bool ConvexCcw(std::span<const Vec2> pts) {
  for (size_t i = 0; i < pts.size(); ++i)
    if (Orient(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]) <= 0) return false;
  return true;
}

// Adds the triangle to a piece that shares one of its edges when the union stays convex and small.
void MergeTriangle(const std::vector<Vec2>& pts, const int tri[3], std::vector<std::vector<int>>& pieces) {
  for (auto& piece : pieces) {
    if (piece.size() >= static_cast<size_t>(kMaxPieceVertices)) continue;
    for (size_t k = 0; k < piece.size(); ++k) {
      int u = piece[k], v = piece[(k + 1) % piece.size()];
      for (int e = 0; e < 3; ++e) {
        // Two counter-clockwise neighbours run along their shared edge in opposite directions, so
        // the match is reversed.
        if (tri[e] != v || tri[(e + 1) % 3] != u) continue;
        std::vector<int> merged = piece;
        // The triangle's third corner goes between u and v. Piece {0,1,2} and triangle {0,2,3}
        // share the edge 2 to 0, giving {0,1,2,3}.
        merged.insert(merged.begin() + static_cast<long>(k) + 1, tri[(e + 2) % 3]);
        std::vector<Vec2> corners;
        for (int i : merged) corners.push_back(pts[i]);
        if (!ConvexCcw(corners)) continue;
        piece = std::move(merged);
        return;
      }
    }
  }
  pieces.push_back({tri[0], tri[1], tri[2]});
}

}  // namespace

bool AllFinite(std::span<const Vec2> points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Shoelace sum, positive for a counter-clockwise path; the modulo closes the ring.
float SignedArea(std::span<const Vec2> path) {
  float twice = 0;
  for (size_t i = 0; i < path.size(); ++i) twice += Cross(path[i], path[(i + 1) % path.size()]);
  return twice * 0.5f;
}

bool SelfCrossing(std::span<const Vec2> path) {
  size_t n = path.size();
  // Starting j at i + 2 skips adjacent edges, which share a corner and would count as touching.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsMeet(path[i], path[(i + 1) % n], path[j], path[(j + 1) % n])) return true;
    }
  return false;
}

bool UsablePiece(std::span<const Vec2> piece) {
  if (piece.size() < 3 || piece.size() > static_cast<size_t>(kMaxPieceVertices) || !AllFinite(piece)) return false;
  // Compares all pairs, since corners that are not neighbours can also be too close.
  for (size_t i = 0; i < piece.size(); ++i)
    for (size_t j = i + 1; j < piece.size(); ++j)
      if (Vec2::Distance(piece[i], piece[j]) < kMinEdge) return false;
  return std::fabs(SignedArea(piece)) >= kMinArea;
}

bool PlainQuad(const Vec2 (&path)[4], Vec2 (&piece)[4]) {
  if (!AllFinite(path)) return false;
  // Cleaned would keep every corner: no two neighbours closer than the minimum edge, none straight.
  for (int i = 0; i < 4; ++i) {
    if (Vec2::Distance(path[(i + 3) & 3], path[i]) < kMinEdge) return false;
    if (Straight(path[(i + 3) & 3], path[i], path[(i + 1) & 3])) return false;
  }
  if (SelfCrossing(path)) return false;
  float area = SignedArea(path);
  if (std::fabs(area) < kMinArea) return false;
  // A clockwise path is copied backwards, as 3, 2, 1, 0, matching the reversal in ConvexPieces so
  // both give the same corner order.
  for (int i = 0; i < 4; ++i) piece[i] = path[area < 0 ? 3 - i : i];
  return ConvexCcw(piece) && UsablePiece(piece);
}

// Appends to out, which the last check takes to be empty on entry; problem is written only on
// failure.
bool ConvexPieces(const std::vector<Vec2>& path, std::vector<std::vector<Vec2>>& out, std::string& problem) {
  if (!AllFinite(path)) {
    problem = "has a point that is not a number";
    return false;
  }
  std::vector<Vec2> pts = Cleaned(path);
  if (pts.size() < 3) {
    problem = "has fewer than 3 distinct points";
    return false;
  }
  if (SelfCrossing(pts)) {
    problem = "crosses itself";
    return false;
  }
  float area = SignedArea(pts);
  if (std::fabs(area) < kMinArea) {
    problem = "encloses no area";
    return false;
  }
  // From here on a positive Orient means a convex corner.
  if (area < 0) std::reverse(pts.begin(), pts.end());
  if (pts.size() <= static_cast<size_t>(kMaxPieceVertices) && ConvexCcw(pts) && UsablePiece(pts)) {
    out.push_back(pts);
    return true;
  }
  // Ear clipping, then greedy merging of neighbouring triangles into convex pieces.
  std::vector<int> ring(pts.size());
  std::iota(ring.begin(), ring.end(), 0);
  std::vector<std::vector<int>> pieces;
  // Each pass cuts off one corner or gives up, so the loop ends. For (0,0), (4,0), (1,1), (0,4),
  // corner 0 is blocked by corner 2, so corner 1 is clipped as {0,1,2}. The remaining {3,0,2}
  // can't merge without a dent at corner 2, so two pieces result.
  while (ring.size() >= 3) {
    bool clipped = false;
    size_t m = ring.size();
    for (size_t i = 0; i < m && !clipped; ++i) {
      int tri[3] = {ring[(i + m - 1) % m], ring[i], ring[(i + 1) % m]};
      // A reflex or flat corner is no ear. The last three corners are let through so the ring can
      // finish, and are kept only if their area is positive.
      if (Orient(pts[tri[0]], pts[tri[1]], pts[tri[2]]) <= 0 && m > 3) continue;
      bool blocked = false;
      for (int j : ring)
        if (j != tri[0] && j != tri[1] && j != tri[2] && InTriangle(pts[j], pts[tri[0]], pts[tri[1]], pts[tri[2]]))
          blocked = true;
      if (blocked && m > 3) continue;
      if (Orient(pts[tri[0]], pts[tri[1]], pts[tri[2]]) > 0) MergeTriangle(pts, tri, pieces);
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) {
      problem = "could not be split into convex pieces";
      return false;
    }
    if (m == 3) break;
  }
  for (const auto& piece : pieces) {
    std::vector<Vec2> corners;
    for (int i : piece) corners.push_back(pts[i]);
    // Slivers are dropped, so the pieces may cover slightly less than the path.
    if (UsablePiece(corners)) out.push_back(std::move(corners));
  }
  if (out.empty()) {
    problem = "is too thin to take part in physics";
    return false;
  }
  return true;
}

}  // namespace shape
}  // namespace engine
