#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vec2.h"

namespace engine {

// The one seeded random source. The generator is fully specified by the standard and the mapping to
// ranges is our own, so a seed gives the same sequence with every compiler and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // 64 raw random bits.
  uint64_t NextBits() { return engine_(); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A real in [minInclusive, maxInclusive], both ends reachable.
  float Range(float minInclusive, float maxInclusive);
  // A real in [0, 1], both ends reachable.
  float Value();
  // True with probability p (never for p <= 0, always for p >= 1).
  bool Chance(float p);
  // A point inside or on the circle of radius 1 around the origin.
  Vec2 InsideUnitCircle();

 private:
  double UnitDouble();

  std::mt19937_64 engine_;
};

}  // namespace engine
