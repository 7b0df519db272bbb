#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SpriteRenderer;
}

// The chameleon: shows itself while held and fades nearly away when let go, staying faintly
// visible (alpha about 0.2). It may sit on a tree (id 51).
class Chameleon_Beach : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> SPrite;  // the picture that fades; none: no fade

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void OnSelected() override;
  void OnReleased() override;
  // Alpha from 0 up by the frame time each frame until past 1.
  engine::Routine FadeIn(engine::Ref<engine::SpriteRenderer> sprite);
  // Alpha down by the frame time each frame while at least 0.1, ending once it is 0.2 or less.
  engine::Routine Vanish(engine::Ref<engine::SpriteRenderer> sprite);
};
