#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Easing.h"

namespace Library::Extensions {

// Small operations on 2D vectors.
struct Vector2Extension {
  static engine::Vec2 SetX(engine::Vec2 v, float x) { return {x, v.y}; }
  static engine::Vec2 SetY(engine::Vec2 v, float y) { return {v.x, y}; }
  static engine::Vec2 SetXY(engine::Vec2, float x, float y) { return {x, y}; }
  // Each coordinate eased from start to end at alpha, alpha clamped to [0, 1].
  static engine::Vec2 Lerp(engine::EasingFunction function, engine::Vec2 start, engine::Vec2 end, float alpha);
  // The point turned counter-clockwise about the origin by the angle in degrees.
  static engine::Vec2 Rotate(engine::Vec2 point, engine::Vec2 origin, float degrees);
  // The same turn of x and y of a 3D point; z of the result is 0.
  static engine::Vec3 Rotate2D(engine::Vec3 point, engine::Vec2 origin, float degrees);
};

}  // namespace Library::Extensions
