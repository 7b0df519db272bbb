#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class FieldVisitor;
class SceneObject;
}

namespace Core::Entities::Character_2 {

// One extra that a worn item spawns on the character's head: a template and its local position.
struct CharacterExtraDecor {
  // Content fields (keys as named):
  engine::Vec3 localPosition;                   // under the head-wear extras parent; (0, 0, 0)
  engine::Ref<engine::SceneObject> extraToSpawn;  // the template copied; none: nothing spawns

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Core::Entities::Character_2
