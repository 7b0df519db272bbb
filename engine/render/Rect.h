#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned rectangle: x, y is its lower left corner (pixels or viewport units, y up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// An axis-aligned box in world space, given by its centre and half sizes.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  constexpr Vec3 Min() const { return center - extents; }
  constexpr Vec3 Max() const { return center + extents; }
  constexpr Vec3 Size() const { return extents * 2; }
  static constexpr Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // True when the point lies inside in x and y (2D content ignores depth).
  constexpr bool Contains2D(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  constexpr bool Intersects2D(const Bounds& o) const {
    return center.x - extents.x <= o.center.x + o.extents.x && o.center.x - o.extents.x <= center.x + extents.x &&
           center.y - extents.y <= o.center.y + o.extents.y && o.center.y - o.extents.y <= center.y + extents.y;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
