#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}

namespace Core::Entities {

// A small gate (id 5023) that swings open while a character is dragged through it and shuts
// behind it (the character's hover opens and shuts it). It is never picked up.
class IEMiniGate : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;  // "anim1" open, "anim0" shut; the gate's own when empty
  std::string gateOpenSound;   // kept only when a clip has that name; ""
  std::string gateCloseSound;  // kept only when a clip has that name; ""

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5023, its animator, both sounds resolved without a default.
  void Init() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Opens ("anim1", the open sound) or shuts ("anim0", the close sound).
  void Swing(bool open);
};

}  // namespace Core::Entities
