/*
 * Builds, combines and checks 2D affine maps held as two axis images, (a, b) and (c, d), plus a
 * translation.
 */
#include "engine/physics/Affine2.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mat4.h"

namespace engine {

// The product applies o first and this map second, so collider-to-body is worldToBody *
// colliderToWorld.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

float Affine2::RadiusScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

bool Affine2::IsFinite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
         std::isfinite(ty);
}

// A NaN in either map makes its comparison false, so such maps never count as equal.
bool Affine2::NearlyEquals(const Affine2& o, float epsilon) const {
  return std::fabs(a - o.a) <= epsilon && std::fabs(b - o.b) <= epsilon && std::fabs(c - o.c) <= epsilon &&
         std::fabs(d - o.d) <= epsilon && std::fabs(tx - o.tx) <= epsilon && std::fabs(ty - o.ty) <= epsilon;
}

Affine2 Affine2::FromMatrix(const Mat4& m) {
  return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
}

Affine2 Affine2::Rigid(Vec2 p, float angle) {
  float cs = std::cos(angle), sn = std::sin(angle);
  return {cs, sn, -sn, cs, p.x, p.y};
}

// Undoes Rigid(p, angle): the rotation is transposed and the translation is -p turned back. With p
// = (2, 0) and 90 degrees the translation is (0, 2), and p itself maps to (0, 0).
Affine2 Affine2::InverseRigid(Vec2 p, float angle) {
  float cs = std::cos(angle), sn = std::sin(angle);
  return {cs, -sn, sn, cs, -(cs * p.x + sn * p.y), sn * p.x - cs * p.y};
}

}  // namespace engine
