#pragma once

// Small helpers the joint sources share. Internal to the physics module.

#include <algorithm>
#include <cmath>

namespace engine::joint {

inline float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }
inline float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace engine::joint
