#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SpriteRenderer;
}

// A pet's food bowl (id 4112): a scoop hovering over it fills it, and the food fades in.
// Partial: only the filling the scoop needs; the pets' eating from it is not built.
class PetBowl_PetS : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  bool empty = true;  // no food shown; true
  engine::Ref<engine::SpriteRenderer> food;  // the food's picture; none: nothing shows

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Filled: the food's alpha rises by twice the frame time each frame up to 1.
  void GiveFood();

 private:
  engine::Routine FadeInFood();
  engine::RoutineHandle fade_;
};
