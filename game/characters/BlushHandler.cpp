/*
 * Exposes the blush renderer as a content field; everything else comes from SkinHandler.
 */
#include "game/characters/BlushHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void BlushHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, blush); }

}  // namespace Core::Entities::Character_2
