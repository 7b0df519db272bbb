#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

namespace engine {

// Hue, saturation and value, each 0..1 (hue wraps round).
struct Hsv {
  float h = 0, s = 0, v = 0;
};

// The opaque colour of a hue, saturation and value.
inline Color FromHsv(float h, float s, float v) {
  const float scaled = (h - std::floor(h)) * 6;
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

// The hue, saturation and value of a colour (alpha is not part of it); a grey has hue 0.
inline Hsv ToHsv(Color c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float range = max - min;
  Hsv out;
  out.v = max;
  out.s = max > 0 ? range / max : 0;
  if (range <= 0) return out;
  float h;
  if (max == c.r) h = (c.g - c.b) / range;
  else if (max == c.g) h = 2 + (c.b - c.r) / range;
  else h = 4 + (c.r - c.g) / range;
  h /= 6;
  out.h = h < 0 ? h + 1 : h;
  return out;
}

}  // namespace engine
