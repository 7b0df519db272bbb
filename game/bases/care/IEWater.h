#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IEGround.h"
#include "game/core/entities/IWaterSurface.h"

namespace engine {
class SceneObject;
}

// A water surface: a ground whose objects float on (or sink below) the water line and that makes
// ripples and splashes where things touch it.
class IEWater : public Core::Entities::IEGround, public Core::Entities::IWaterSurface {
 public:
  // Content fields (keys as named):
  float waterLine = 0;  // the water line's height above the water's transform, local units
  engine::Ref<engine::SceneObject> rippleEffect;  // made where something touches the water; may be absent
  engine::Ref<engine::SceneObject> splashEffect;  // made in front of a ripple by chance; may be absent

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Vec3 Position() override;
  float Depth() const override { return depth; }
  // The world y of the point waterLine units up from the water's transform.
  float WaterLine() override;
  // A ripple at the point, turned 90 degrees about the vertical axis, and, when the probability is
  // greater than a uniform value in [0, 1], an upright splash just in front of it (z - 1).
  void SplashWaterAtPosition(float x, float y, float z, float probability) override;
};
