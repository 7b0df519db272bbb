/*
 * Binds the inherited anchor to its content key, sends a creator option's GUID through
 * ApplyOption, and starts an item's return to full scale before the shared removal runs.
 */
#include "game/characters/NeckWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "game/palette/creators/NeckWearAsset.h"

namespace Core::Entities::Character_2 {

void NeckWearHandler::VisitFields(engine::FieldVisitor& v) { v.Field("neckWear", anchor); }

void NeckWearHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item) item->SetLocalScaleLerped({1, 1, 1});
  WearableHandler::OnRemoveExternally(item);
}

void NeckWearHandler::ApplyNeckWear(const Character::Creator::NeckWearAsset& option) { ApplyOption(option.neckWearGuid); }

}  // namespace Core::Entities::Character_2
