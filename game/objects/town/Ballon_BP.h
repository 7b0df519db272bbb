#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/objects/town/IOBalloon.h"

namespace engine {
class SpriteRenderer;
}

// A party balloon that lets a hidden object out at each tap.
class Ballon_BP : public IOBalloon {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IObject> hiddenObj;  // template copied out by a tap; none: a tap makes nothing

  // Run-time state:
  engine::Ref<engine::SpriteRenderer> thissprite;  // its own picture

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A respawnable balloon with a hidden object makes a copy of it where it floats, held by what
  // holds the balloon; every tap makes one more. Always handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Hides the picture for 3 s, then shows it again.
  engine::Routine SpriteEnabled();
};
