/*
 * Turns the water's local settings into world values and spawns its contact effects: a ripple at
 * each touch, plus a splash decided by a random draw.
 */
#include "game/bases/care/IEWater.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/platform/Random.h"

void IEWater::VisitFields(engine::FieldVisitor& v) {
  IEGround::VisitFields(v);
  ENGINE_FIELD(v, waterLine);
  ENGINE_FIELD(v, rippleEffect);
  ENGINE_FIELD(v, splashEffect);
}

engine::Vec3 IEWater::Position() { return transform().Position(); }

// Scale counts too: unrotated at y 1 with scale 3, a waterLine of 2 gives 7.
float IEWater::WaterLine() { return transform().TransformPoint({0, waterLine, 0}).y; }

void IEWater::SplashWaterAtPosition(float x, float y, float z, float probability) {
  engine::World& world = GetWorld();
  if (engine::SceneObject* ripple = rippleEffect.Get())
    world.Instantiate(*ripple, nullptr, {x, y, z}, engine::Quat::Euler(0, 90, 0));
  // Drawn even without a ripple; 0 never splashes, 0.25 does about one time in four.
  if (probability > world.Rand().Range(0.0f, 1.0f))
    if (engine::SceneObject* splash = splashEffect.Get())
      world.Instantiate(*splash, nullptr, {x, y, z - 1}, engine::Quat::Identity());
}

ENGINE_REGISTER_TYPE(IEWater, "IEWater");
