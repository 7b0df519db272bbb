/*
 * Binds the band's anchor field and, on outside removal, starts easing the item back to full scale
 * before the base removal, which runs even for a null item.
 */
#include "game/characters/SalineBandHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void SalineBandHandler::VisitFields(engine::FieldVisitor& v) { v.Field("bandWear", anchor); }

void SalineBandHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item) item->SetLocalScaleLerped({1, 1, 1});
  WearableHandler::OnRemoveExternally(item);
}

}  // namespace Core::Entities::Character_2
