/*
 * Fills the inherited anchor from content and previews a chosen scarf by copying only its sprite
 * there.
 */
#include "game/characters/ScarfHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void ScarfHandler::VisitFields(engine::FieldVisitor& v) { v.Field("scarf", anchor); }

void ScarfHandler::ApplyScarf(::Scarf* scarf) {
  customScarf = scarf;
  // Without an anchor or a scarf, the sprite shown stays as it was.
  if (engine::SpriteRenderer* at = anchor.Get(); at && scarf) at->SetSprite(scarf->GetSprite());
}

}  // namespace Core::Entities::Character_2
