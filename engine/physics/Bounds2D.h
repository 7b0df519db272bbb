#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds2D {
  Vec2 min;
  Vec2 max;

  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  Vec2 Extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // Strict: boxes that only touch along an edge do not intersect.
  bool Intersects(const Bounds2D& o) const {
    return o.min.x < max.x && o.max.x > min.x && o.min.y < max.y && o.max.y > min.y;
  }
};

}  // namespace engine
