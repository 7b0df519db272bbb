#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "engine/tween/Easing.h"

namespace Library::Extensions {

// Small operations on 3D vectors.
struct Vector3Extension {
  static engine::Vec3 SetX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
  static engine::Vec3 SetY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
  static engine::Vec3 SetZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }
  static engine::Vec3 SetXYZ(engine::Vec3, float x, float y, float z) { return {x, y, z}; }
  static engine::Vec3 Clone(engine::Vec3 v) { return v; }
  // Each coordinate eased from start to end at alpha, alpha clamped to [0, 1].
  static engine::Vec3 Lerp(engine::EasingFunction function, engine::Vec3 start, engine::Vec3 end, float alpha);
  // With the flag: four decimals per coordinate, "(x, y, z)"; without: the default vector text.
  static std::string ToString(engine::Vec3 v, bool fourDecimals);
};

}  // namespace Library::Extensions
