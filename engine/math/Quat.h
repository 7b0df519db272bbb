/*
 * Holds a rotation as four floats, identity by default, and composes and inverts it by formulas
 * that rely on unit length. The constructor does not normalize, so hand-built values may need
 * Normalized().
 */
#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// Unit quaternion rotation; Euler angles are in degrees and applied z, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quat AngleAxis(float deg, Vec3 axis);
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static float Angle(Quat a, Quat b);
  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Vec3 EulerAngles() const;  // each in [0, 360)
  // Negating the vector part inverts a unit quaternion without any division.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;

  // Not commutative: (a * b) * v turns v by b first, then by a.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  // Compares components, so q and -q differ here though Angle gives 0 for them.
  constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
