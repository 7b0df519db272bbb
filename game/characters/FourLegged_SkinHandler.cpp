/*
 * Holds what the part handlers of a four-legged pet share, the link to their owner, and binds the
 * renderers of the simple ones to their content keys.
 */
#include "game/characters/FourLegged_SkinHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Cat_Character.h"

// An override must call this, as FourLegged_BodyPartsHandler does, or character stays unset.
void FourLegged_SkinHandler::Init(_Brindlewood::Scripts::Cat_Character* owner) { character = owner; }

namespace Core::Entities::Character_2::Wearable {

// Neither this visitor nor those below call a base one, so a content field added to the base needs
// binding in each.
void FourLegged_EyeHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, lEye);
  ENGINE_FIELD(v, rEye);
}

void FourLegged_NoseHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, nose); }

void FourLegged_EyebrowHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, eyebrow); }

void FourLegged_WhiskerHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, leftWhisker);
  ENGINE_FIELD(v, rightWhisker);
}

void FourLegged_HornsHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, lHorn);
  ENGINE_FIELD(v, rHorn);
}

void FourLegged_TailHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, tail); }

}  // namespace Core::Entities::Character_2::Wearable
