#pragma once

#include <string>

#include "game/core/entities/IOSimple.h"
#include "game/objects/common/DragTilt.h"

namespace Core::Entities {

// A toy butterfly (id BUTTERFLY): it leans along the way it is dragged and, let go, hovers where it
// was left, at the depth it had when the room was set up; it lands only in a basket, on the ground
// or against the wall.
class IOButterfly : public IOSimple {
 public:
  // Content fields (keys as named):
  std::string interactSound;  // sound key played when picked up; "": silent

  // Run-time state:
  float origZ = 0;  // its depth at set-up
  engine::Vec2 moveVector;  // the last drag step
  Core::DragTilt tilt;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void OnMoved(engine::Vec2 step) override;
  void IUpdate() override;
  void OnSelected() override;
  // No drop: it stays in the air where it was let go, back at its own depth.
  void OnReleased() override;
};

}  // namespace Core::Entities
