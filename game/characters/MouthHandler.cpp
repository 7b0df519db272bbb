#include "game/characters/MouthHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void MouthHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, mouth); }

void MouthHandler::UpdateMouth() {
  engine::SpriteRenderer* renderer = mouth.Get();
  if (renderer && appliedSprite) renderer->sprite = appliedSprite;
}

}  // namespace Core::Entities::Character_2
