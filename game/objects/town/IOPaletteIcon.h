#pragma once

#include "game/core/entities/IOSimple.h"

// A palette icon in a scene: it cannot be picked up, and a tap is only logged.
class IOPaletteIcon : public Core::Entities::IOSimple {
 public:
  // Only static; the prop's set-up does not run, so id and places stay the template's.
  void Init() override;
  // Logs "Tap huaa <name>"; true.
  bool OnTap(engine::Vec2 point, int pointerId) override;
};
