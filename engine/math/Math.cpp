/*
 * Implements quaternion, matrix and scalar maths. Angles come in and go out in degrees and become
 * radians just around the trigonometric calls. Euler and AngleAxis build rotations, the blending
 * functions normalize what they mix, and TRS turns a rotation into matrix columns that Inverse can
 * undo.
 */
#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cfloat>

namespace engine {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Rotation order z, then x, then y: q = qy * qx * qz.
  Quat qx = AngleAxis(xDeg, {1, 0, 0});
  Quat qy = AngleAxis(yDeg, {0, 1, 0});
  Quat qz = AngleAxis(zDeg, {0, 0, 1});
  return qy * qx * qz;
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = deg * math::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = math::Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative blends along the
  // shorter way.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = math::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For near-equal rotations sin(theta) is close to 0 and a poor divisor; the normalized linear
  // blend is close enough there.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(std::min(d, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // The dot of unit quaternions is the cosine of half the angle; its absolute value treats q and
  // -q alike, and the cap keeps acos in its domain.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * math::kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also keeps a zero angle out of the division below. With 90 degrees to go and maxDegrees 30, t
  // is 1/3.
  if (angle == 0) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::operator*(Vec3 v) const {
  // Equals q * v * inverse(q) by way of two cross products, which holds for a unit quaternion
  // only.
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

static float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Rounding noise just below 0 must not read as a full turn: -0.00001 gives 0.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = math::Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // At x = 90 or -90 the y and z turns share an axis, so z is set to 0 and y takes both: Euler(90,
  // 30, 10) reads back as about (90, 20, 0).
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * math::kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * math::kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * math::kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * math::kRad2Deg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 out;
  // Each column is a rotated axis times its scale, so a point is scaled, then rotated, then moved.
  Vec3 cx = r * Vec3{1, 0, 0}, cy = r * Vec3{0, 1, 0}, cz = r * Vec3{0, 0, 1};
  out.m[0][0] = cx.x * s.x; out.m[0][1] = cx.y * s.x; out.m[0][2] = cx.z * s.x; out.m[0][3] = 0;
  out.m[1][0] = cy.x * s.y; out.m[1][1] = cy.y * s.y; out.m[1][2] = cy.z * s.y; out.m[1][3] = 0;
  out.m[2][0] = cz.x * s.z; out.m[2][1] = cz.y * s.z; out.m[2][2] = cz.z * s.z; out.m[2][3] = 0;
  out.m[3][0] = t.x; out.m[3][1] = t.y; out.m[3][2] = t.z; out.m[3][3] = 1;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // The product applies o first, then this matrix.
      for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
      r.m[c][row] = sum;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
  // Invert the 3x3 linear part, then the translation.
  float a = m[0][0], b = m[1][0], c = m[2][0];
  float d = m[0][1], e = m[1][1], f = m[2][1];
  float g = m[0][2], h = m[1][2], i = m[2][2];
  // First-row cofactors: they give the determinant and, once divided by it, the inverse's first
  // column.
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  if (std::fabs(det) < 1e-20f) return Identity();
  float inv = 1.0f / det;
  Mat4 r;
  r.m[0][0] = A * inv; r.m[1][0] = -(b * i - c * h) * inv; r.m[2][0] = (b * f - c * e) * inv;
  r.m[0][1] = B * inv; r.m[1][1] = (a * i - c * g) * inv;  r.m[2][1] = -(a * f - c * d) * inv;
  r.m[0][2] = C * inv; r.m[1][2] = -(a * h - b * g) * inv; r.m[2][2] = (a * e - b * d) * inv;
  // Undoing p = M * q + t gives q = inverse(M) * p - inverse(M) * t, so the linear part must be
  // inverted first.
  Vec3 t{m[3][0], m[3][1], m[3][2]};
  Vec3 rt = r.MultiplyVector(t);
  r.m[3][0] = -rt.x; r.m[3][1] = -rt.y; r.m[3][2] = -rt.z;
  return r;
}

namespace math {

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// floor, unlike fmod, wraps negatives upwards: Repeat(-30, 360) is 330. The clamp absorbs rounding
// at the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  // One cycle is there and back: PingPong(5, 3) wraps 5 into 0..6 and returns 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340 and becomes -20.
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8);
}

double RoundHalfEven(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  double scaled = value * scale;
  // Snap values a hair from .5 (binary representation noise) onto the half before rounding.
  double nearest = std::nearbyint(scaled);  // default rounding mode is to-nearest-even
  double frac = scaled - std::floor(scaled);
  // Halves then go to even: 2.5 gives 2, 3.5 gives 4, and a scaled 101.4999999999 counts as 101.5
  // and gives 102.
  if (std::fabs(frac - 0.5) < 1e-9) nearest = std::nearbyint(std::floor(scaled) + 0.5);
  return nearest / scale;
}

float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace math
}  // namespace engine
