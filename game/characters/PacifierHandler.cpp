/*
 * Switches the item to sprite 1 once it is attached and back to sprite 0 on removal, before the
 * shared removal runs.
 */
#include "game/characters/PacifierHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void PacifierHandler::VisitFields(engine::FieldVisitor& v) { v.Field("pacifier", anchor); }

void PacifierHandler::AfterAttach(Core::Entities::IOSimple* item) {
  // The cast is unchecked, so the slot must pass nothing but an IOPacifier here.
  static_cast<Wearable::IOPacifier*>(item)->SetSprite(1);
}

void PacifierHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item) item->SetLocalScaleLerped({1, 1, 1});
  if (auto* pacifier = dynamic_cast<Wearable::IOPacifier*>(item)) pacifier->SetSprite(0);
  WearableHandler::OnRemoveExternally(item);
}

}  // namespace Core::Entities::Character_2
