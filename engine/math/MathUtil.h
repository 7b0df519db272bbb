#pragma once

#include <cmath>

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // shortest signed difference in degrees
float Repeat(float t, float length);
float PingPong(float t, float length);
bool Approximately(float a, float b);
// Rounds to the given number of decimals, halves to the even neighbour.
double RoundHalfEven(double value, int decimals = 0);
float Sign(float v);  // 1 for zero and positive values, as the engine's convention

}  // namespace engine::math
