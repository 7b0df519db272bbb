#pragma once

#include "engine/core/Ref.h"
#include "game/bases/locations/IOInstantiate.h"

namespace engine {
class SpriteRenderer;
}
class Fishing_Pirate;

// The fish on the rod's line: pressed, it makes the rod ready again and hands out a caught item
// that the finger drags away.
class Fish_Pirate : public Fablewick::DidivurAvuvo::IOInstantiate {
 public:
  // Content fields (keys as named):
  engine::Ref<Fishing_Pirate> fishing_Game;  // the rod; none

  // Run-time state:
  engine::Ref<engine::SpriteRenderer> sprite;  // its own picture

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
};
