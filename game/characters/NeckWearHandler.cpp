#include "game/characters/NeckWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void NeckWearHandler::VisitFields(engine::FieldVisitor& v) { v.Field("neckWear", anchor); }



void NeckWearHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item) item->SetLocalScaleLerped({1, 1, 1});
  WearableHandler::OnRemoveExternally(item);
}

}  // namespace Core::Entities::Character_2
