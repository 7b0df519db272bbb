#pragma once

#include "engine/math/Quat.h"
#include "game/bases/locations/HoldableLadle.h"
#include "game/core/entities/IOSimple.h"

namespace Fablewick::DidivurAvuvo {

// A spatula (id 2056) that hangs in the ladle stand: lifted from it, it turns by -90 degrees to lie
// in the hand; hung back, it takes its start rotation again.
class IOSpatula : public Core::Entities::IOSimple, public HoldableLadle {
 public:
  static constexpr float LiftTurn = -90;  // degrees about its own z when taken from the stand

  // Run-time state:
  engine::Quat startRot = engine::Quat::Identity();  // its world rotation at set-up

  void Init() override;
  void SetStartRotation() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
};

}  // namespace Fablewick::DidivurAvuvo
