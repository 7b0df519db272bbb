#pragma once

#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// A strip no object may rest in (entity id 26): an object let go on it is put just beside it, on
// the nearer side, and let go again there.
class IEBoundaries : public IEntity {
 public:
  enum class Direction { HORIZONTAL = 0, VERTICAL = 1 };

  // Content fields (keys as named):
  Direction direction = Direction::HORIZONTAL;  // HORIZONTAL: objects go left or right; VERTICAL: below or above
  float multiplier = 0.1f;  // world units between the strip's edge and the object put beside it; 0.1

  // Run-time state: the object being let go again beside the strip (below).

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Puts the object beside the strip at once (logged "<object> put beside <strip>") and lets it
  // go again there; always true.
  bool OnHandleInteractee(IObject* interactee) override;

 private:
  IObject* placing_ = nullptr;  // the object being let go again beside the strip, during that call
};

}  // namespace Core::Entities
