#include "engine/platform/Random.h"

#include <algorithm>
#include <limits>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejecting the top partial block keeps every value equally likely.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t bits = engine_();
  while (bits >= limit) bits = engine_();
  return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

double Random::UnitDouble() {
  // 53 bits over (2^53 - 1) so that both 0 and 1 can come out.
  constexpr double kScale = 1.0 / static_cast<double>((uint64_t{1} << 53) - 1);
  return static_cast<double>(engine_() >> 11) * kScale;
}

float Random::Value() { return static_cast<float>(UnitDouble()); }

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = UnitDouble();
  const double v = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(v), lo, hi);
}

bool Random::Chance(float p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return UnitDouble() < p;
}

Vec2 Random::InsideUnitCircle() {
  // Rejection from the square: plain arithmetic, so the same on every platform.
  for (;;) {
    Vec2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrLength() <= 1.0f) return v;
  }
}

}  // namespace engine
