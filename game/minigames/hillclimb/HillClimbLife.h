#pragma once

#include "engine/core/Component.h"

// A fuel pickup of hill climb, on an object with a trigger collider: the car's body entering it
// gains fuel, and the pickup goes.
class HillClimbLife : public engine::Component {
 public:
  static constexpr float Fuel = 0.3f;  // fuel added, a share of a full gauge

  // Run-time state:
  bool taken = false;  // collected; the object goes at the end of the frame

  void OnTriggerEnter(engine::Collider2D& other) override;
};
