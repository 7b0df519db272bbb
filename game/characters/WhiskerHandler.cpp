/*
 * Exposes the two whisker renderers to the field visitor and leaves all other behaviour to
 * SkinHandler.
 */
#include "game/characters/WhiskerHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void WhiskerHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, leftWhisker);
  ENGINE_FIELD(v, rightWhisker);
}

}  // namespace Core::Entities::Character_2
