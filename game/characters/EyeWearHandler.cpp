/*
 * Adapts the shared slot steps to glasses. The anchor's own sprite is cleared before an item
 * attaches, tinted glasses start their tint once attached, and a removal stops that tint before
 * the base class finishes it. A creator's option goes through the inherited ApplyOption.
 */
#include "game/characters/EyeWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/IOAnimated_eyewear.h"
#include "game/core/entities/ID.h"
#include "game/palette/creators/EyeWearAsset.h"

namespace Core::Entities::Character_2 {

void EyeWearHandler::VisitFields(engine::FieldVisitor& v) { v.Field("eyeWear", anchor); }

void EyeWearHandler::BeforeAttach(Core::Entities::IOSimple*) {
  if (engine::SpriteRenderer* at = anchor.Get()) at->SetSprite(nullptr);
}

void EyeWearHandler::AfterAttach(Core::Entities::IOSimple* item) {
  if (auto* tinted = dynamic_cast<Wearable::IOAnimated_eyewear*>(item); tinted && item->id == Core::ID::ANIMATED_EYEWEAR)
    tinted->ChangeColor();
}

void EyeWearHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  // The same type and id test as in AfterAttach, so what started a tint also ends it; a null item
  // fails the cast before its id is read.
  if (auto* tinted = dynamic_cast<Wearable::IOAnimated_eyewear*>(item); tinted && item->id == Core::ID::ANIMATED_EYEWEAR)
    tinted->OriginalAlpha();
  if (item) item->SetLocalScaleLerped({1, 1, 1});
  WearableHandler::OnRemoveExternally(item);
}

void EyeWearHandler::ApplyEyeWear(const Character::Creator::EyeWearAsset& option) { ApplyOption(option.eyeWearGuid); }

}  // namespace Core::Entities::Character_2
