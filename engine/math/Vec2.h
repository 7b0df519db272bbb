/*
 * A small 2D vector value type whose operators work component by component and return new values,
 * apart from the compound assignments, which change the vector in place. Length and the functions
 * built on it take a square root; SqrLength avoids that when lengths are only compared.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Down() { return {0, -1}; }
  static constexpr Vec2 Left() { return {-1, 0}; }
  static constexpr Vec2 Right() { return {1, 0}; }

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for a zero divisor: callers must rule it out, as Normalized and MoveTowards
  // do.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // Vectors of length 1e-5 or less come back as zero, which avoids dividing by a vanishing
    // length.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float l = d.Length();
    // Arriving returns target itself, so repeated steps end exactly on it: from (0, 0) to (3, 4) a
    // step of 5 arrives, a step of 2.5 gives (1.5, 2).
    if (l <= maxDelta || l == 0) return target;
    return current + d / l * maxDelta;
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
