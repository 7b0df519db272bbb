/*
 * Easing and rotation for 2D vectors, worked out per coordinate; Rotate2D passes x and y through
 * Rotate.
 */
#include "game/core/util/Vector2Extension.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Library::Extensions {

engine::Vec2 Vector2Extension::Lerp(engine::EasingFunction function, engine::Vec2 start, engine::Vec2 end,
                                    float alpha) {
  float a = std::clamp(alpha, 0.f, 1.f);
  return {function(start.x, end.x, a), function(start.y, end.y, a)};
}

engine::Vec2 Vector2Extension::Rotate(engine::Vec2 point, engine::Vec2 origin, float degrees) {
  // Angle and offsets are held in double, and only the final sums are narrowed to float. Turning
  // (2, 1) about (1, 1) by 90 degrees gives dx = 1, dy = 0, hence about (1, 2).
  double a = degrees * std::numbers::pi / 180.0;
  double dx = point.x - origin.x, dy = point.y - origin.y;
  return {static_cast<float>(origin.x + dx * std::cos(a) - dy * std::sin(a)),
          static_cast<float>(origin.y + dx * std::sin(a) + dy * std::cos(a))};
}

engine::Vec3 Vector2Extension::Rotate2D(engine::Vec3 point, engine::Vec2 origin, float degrees) {
  engine::Vec2 r = Rotate({point.x, point.y}, origin, degrees);
  return {r.x, r.y, 0};
}

}  // namespace Library::Extensions
