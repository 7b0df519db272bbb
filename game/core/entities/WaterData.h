#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
class Material;
class SceneObject;
class World;
}

// The water look of an object: the material its sprites wear while in water and the normal one,
// the foam and wave effects shown on it while it floats, and the material properties that take the
// water height and the tint. The object wears its own copy of the water material, so its water
// line does not move the line of every other object made with the same material.
struct WaterData {
  // Content fields (keys as named):
  engine::Ref<engine::Material> waterMat;    // worn while in water (a copy per object); none: no water look
  engine::Ref<engine::Material> defaultMat;  // worn out of water
  engine::Ref<engine::SceneObject> foam;     // shown while the object floats; may be absent
  engine::Ref<engine::SceneObject> wave;     // shown while the object floats; may be absent
  std::string waterHeightProperty = "_WaterHeight";  // the material property taking the water line's y
  std::string waterColorProperty = "_WaterColor";    // the material property taking the water's tint

  void VisitFields(engine::FieldVisitor& v);

  // The object's copy of the water material, made on first use; none without a water material.
  engine::Material* WaterMaterial(engine::World& world);
  // Both do nothing when there is no water material.
  void SetWaterHeight(engine::World& world, float y);
  void SetWaterColor(engine::World& world, engine::Color color);
  // Frees the copy of the water material.
  void Release(engine::World& world);

 private:
  engine::Ref<engine::Material> instance_;
};
