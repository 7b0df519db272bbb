#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities {

// The trash bin of decorate mode. Its sprite is a highlight, transparent unless a dragged object
// hovers it in decorate mode. What is dropped on it in decorate mode is taken away: characters go
// back into the character palette, everything else is destroyed.
class IETrash : public IEntity {
 public:
  // Content fields (keys as named):
  engine::Color onHoverColor = engine::Color::White();  // highlight while a dragged object hovers; default white
  engine::Ref<engine::SpriteRenderer> renderer;          // the highlight sprite; default none

  // Run-time state:
  engine::Color normalColor = engine::Color::Clear();  // the highlight at rest: fully transparent

  void VisitFields(engine::FieldVisitor& v) override;
  // Id TRASH; the highlight starts transparent.
  void Init() override;
  // In decorate mode the highlight shows and the hover is taken (true); in play mode nothing (false).
  bool OnHoverInteractee(IObject* interactee);
  // The highlight becomes fully transparent.
  void OnHoverInteracteeExit(IObject* interactee);
  // Taken only in decorate mode: the object is recycled or destroyed and the highlight cleared.
  bool OnHandleInteractee(IObject* interactee) override;
  // The palette characters inside the object first, then the object itself: a character or
  // four-legged animal goes back into the character palette, anything else is destroyed.
  void RecycleOrDestroy(IObject* object);
};

}  // namespace Core::Entities
