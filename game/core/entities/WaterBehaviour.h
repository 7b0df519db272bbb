#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace Core::Entities {

class IObject;

// An object's life in water (its parent is a water entity): it floats or sinks, wears the water
// material at its own water line, tilts while dragged and leaves the water when drawn out of it.
// The state stays in the object's fields (isInsideWater, floatRoutine, rotation, waterData, ...);
// leaving the water runs the object's OnSelected.
class WaterBehaviour {
 public:
  explicit WaterBehaviour(IObject& object) : object_(object) {}

  bool InsideWaterEntity() const;
  // The water line a floating object shows; 0 for one that sinks.
  float WaterHeight();
  // Every frame in water: the water line follows the object, a floating one tilts with the drag.
  void Update();
  // A drag in water: the depth follows the water, and the object leaves it when drawn out.
  void Drag();
  // Let go in water: a ripple where the object lies, now and then a splash.
  void Splash();
  void StartFloating(float height);
  void StopFloating();
  void SetWaterMaterial(engine::Color color);
  void SetDefaultMaterial();
  // Frees the object's copy of the water material.
  void Release();

 private:
  engine::Routine Float(float height);

  IObject& object_;
  // Whether the parent last asked about is water: the hub asks every frame, and the answer stays the
  // same while the parent does (matched by instance id, which no later object reuses).
  mutable int checkedParentId_ = 0;
  mutable bool parentIsWater_ = false;
};

}  // namespace Core::Entities
