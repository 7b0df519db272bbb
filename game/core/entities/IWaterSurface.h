#pragma once

#include "engine/math/Vec3.h"

namespace Core::Entities {

// A water surface as the objects in it see it: they float at its water line, sink through its depth
// and splash on it. The surface is an entity (its bounds are the water's); the water entity of the
// care objects implements this.
class IWaterSurface {
 public:
  virtual ~IWaterSurface() = default;

  // The surface's world position.
  virtual engine::Vec3 Position() = 0;
  // How far the water runs behind its z (the ground's depth, as the content gives it).
  virtual float Depth() const = 0;
  // The world y of the water line.
  virtual float WaterLine() = 0;
  // A ripple at the point and, by chance (probability in [0, 1]), a splash in front of it.
  virtual void SplashWaterAtPosition(float x, float y, float z, float probability) = 0;
};

}  // namespace Core::Entities
