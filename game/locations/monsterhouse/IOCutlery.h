#pragma once

#include "game/core/entities/IOSimple.h"

namespace Fablewick::DidivurAvuvo {

// Cutlery that is held turned by 60 degrees and turns back when let go.
class IOCutlery : public Core::Entities::IOSimple {
 public:
  static constexpr float HeldTurn = 60;  // degrees about its own z while held

  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  void PlayPickSound() override;
};

}  // namespace Fablewick::DidivurAvuvo
