/*
 * Hands both fields to the visitor under their member names; the spawning itself is not done here.
 */
#include "game/characters/CharacterExtraDecor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

namespace Core::Entities::Character_2 {

void CharacterExtraDecor::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, localPosition);
  ENGINE_FIELD(v, extraToSpawn);
}

}  // namespace Core::Entities::Character_2
