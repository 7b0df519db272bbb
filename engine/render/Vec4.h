#pragma once

namespace engine {

// Four floats: a shader vector property.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

}  // namespace engine
