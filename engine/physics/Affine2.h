#pragma once

#include "engine/math/Vec2.h"

namespace engine {

struct Mat4;

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). Colliders use it to carry their local
// shape into the frame of the body that holds them.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  // How much a circle's radius grows: the longer of the two axis images.
  float RadiusScale() const;
  bool IsFinite() const;
  bool NearlyEquals(const Affine2& o, float epsilon) const;

  static Affine2 FromMatrix(const Mat4& m);  // the x/y part of a 3D affine matrix
  static Affine2 Rigid(Vec2 position, float angleRadians);
  static Affine2 InverseRigid(Vec2 position, float angleRadians);
};

}  // namespace engine
