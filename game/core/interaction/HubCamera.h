#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace Core::Systems {

class ISystemHandler;
class InteractiveSystem;

// The camera side of a hub: finds and measures the scene camera, drives it to its target every
// frame and shakes it. The camera, its size, its target and the level tracks stay fields of the hub,
// where content sets them and other code reads them; this class works on them through the hub.
class HubCamera {
 public:
  explicit HubCamera(InteractiveSystem& hub) : hub_(hub) {}
  HubCamera(const HubCamera&) = delete;
  HubCamera& operator=(const HubCamera&) = delete;

  // Finds the first camera below the hub (inactive ones included), measures the visible world size,
  // takes the camera's local position as the target and sorts the level tracks (a single level at
  // the camera's y when the scene gives none).
  void Measure();
  // One frame's camera control: the scrolling object's step, the target (the mode's when one is
  // set) and the camera moved to it when it moved.
  void Drive(ISystemHandler* mode);
  // The target without a mode: the scrolling object's camera position at depth -50.
  engine::Vec3 UpdateCamera(engine::Vec3 position) const;
  // Whether the x lies strictly within the visible width around the target (y is not looked at).
  bool IsInsideCamera(engine::Vec3 position) const;
  // Pans from 20 units right of the camera's world x back to it.
  void StartPanning();

  // Shakes the camera for about duration - 0.25 s; ignored while a shake runs or without a camera.
  void EarthQuake(float duration, float magnitude);
  bool IsShaking() const { return static_cast<bool>(shake_); }
  // Puts the camera back where and as large as it was before the shake and lets input through.
  void EndShake();

 private:
  engine::Routine Shake(float duration, float magnitude);

  InteractiveSystem& hub_;
  engine::RoutineHandle shake_;
  engine::Vec3 shakePosition_;
  float shakeSize_ = 0;
};

}  // namespace Core::Systems
