#pragma once

// Collider geometry before it becomes Box2D shapes: checked and split into convex pieces here so
// that Box2D never sees a shape it would assert on. Internal to the physics module.

#include <span>
#include <string>
#include <vector>

#include "engine/physics/Affine2.h"

namespace engine {

struct OutlineCircle {
  Vec2 center;
  float radius = 0;
};

// A collider's shape in some frame (its object's local space, or a body's frame once mapped).
struct ShapeOutline {
  std::vector<std::vector<Vec2>> areas;   // closed paths that enclose area
  std::vector<std::vector<Vec2>> chains;  // open polylines
  std::vector<OutlineCircle> circles;
  float edgeRadius = 0;  // rounding around every area and chain
  std::string problem;   // why (part of) the shape is unusable; empty when fine

  ShapeOutline Mapped(const Affine2& m) const;
  bool Empty() const { return areas.empty() && chains.empty() && circles.empty(); }
};

namespace shape {

// Box2D merges points closer than this and cannot make pieces thinner than it.
inline constexpr float kMinEdge = 0.005f;
inline constexpr float kMinArea = 1e-5f;
inline constexpr int kMaxPieceVertices = 8;

bool AllFinite(std::span<const Vec2> points);
float SignedArea(std::span<const Vec2> path);
// Two non-neighbouring edges cross or touch.
bool SelfCrossing(std::span<const Vec2> path);
// Convex pieces of a simple polygon, each with at most kMaxPieceVertices corners, none degenerate.
// Returns false (and says why) when the path is not a usable polygon.
bool ConvexPieces(const std::vector<Vec2>& path, std::vector<std::vector<Vec2>>& out, std::string& problem);
// True when a convex piece is safe to give Box2D: enough distinct corners and area.
bool UsablePiece(std::span<const Vec2> piece);
// The one convex piece ConvexPieces makes of a four-cornered path that needs no cleaning or
// splitting, without allocating: false where ConvexPieces has more to do (the caller then asks it).
bool PlainQuad(const Vec2 (&path)[4], Vec2 (&piece)[4]);

}  // namespace shape
}  // namespace engine
