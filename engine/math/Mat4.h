#pragma once

#include "engine/math/Quat.h"

namespace engine {

// Column-major 4x4 affine matrix; m[col][row].
struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;  // general affine inverse; a singular matrix yields the identity
};

}  // namespace engine
