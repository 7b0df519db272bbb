/*
 * Eases 3D vectors one coordinate at a time with a shared alpha, and formats them as text with
 * fixed decimals.
 */
#include "game/core/util/Vector3Extension.h"

#include <algorithm>

#include <fmt/format.h>

namespace Library::Extensions {

engine::Vec3 Vector3Extension::Lerp(engine::EasingFunction function, engine::Vec3 start, engine::Vec3 end,
                                    float alpha) {
  // An alpha of 1.5 becomes 1, so the easing function never receives progress outside the range.
  float a = std::clamp(alpha, 0.f, 1.f);
  return {function(start.x, end.x, a), function(start.y, end.y, a), function(start.z, end.z, a)};
}

std::string Vector3Extension::ToString(engine::Vec3 v, bool fourDecimals) {
  if (fourDecimals) return fmt::format("({:.4f}, {:.4f}, {:.4f})", v.x, v.y, v.z);
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace Library::Extensions
