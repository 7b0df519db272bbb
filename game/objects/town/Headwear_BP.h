#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/characters/HeadWear.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// The party hat: every time a character puts it on, confetti pops (with its sound) and is gone 6 s
// later.
class Headwear_BP : public Character_2::Wearable::HeadWear {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> confettiEffect;  // template of the confetti; none: no confetti
  engine::Vec3 pos;                                 // where the confetti pops, in world units
  std::string poppingSound;                         // the pop's sound key; "": silent

  void VisitFields(engine::FieldVisitor& v) override;
  // The head slot's order, then the confetti.
  void SetSortingOrder(int order) override;
  engine::Routine Cofetti();
};

}  // namespace Core::Entities
