#pragma once

#include "game/core/entities/IObject.h"

namespace Core::Entities {

// A movable block wall (id 5): what is dropped on it lands on its base line, just in front of it.
// It takes nothing for its first 2 s, so a wall just made does not catch what falls through it.
class IOBlockWall : public IObject {
 public:
  static constexpr float CollidersOffSeconds = 2;

  // Content fields (keys as named):
  float baseLine = -4;  // the line objects land on, below the wall's y, world units; -4

  // Run-time state:
  float newBottom = 0;  // the last drop's height

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5; every collider off, on again 2 s later.
  void Init() override;
  // An object whose lower edge is not below the wall's drops onto the base line, 1 nearer.
  bool OnHandleInteractee(IObject* interactee) override;
  void EnableColliders();
};

}  // namespace Core::Entities
