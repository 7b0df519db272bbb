/*
 * Fits a band-aid into its slot by hiding the anchor's preview sprite first, then easing the
 * item's scale and rotation. Removal from outside eases them again before the base handles it.
 */
#include "game/characters/BandAidWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void BandAidWearHandler::VisitFields(engine::FieldVisitor& v) { v.Field("bandAid", anchor); }

void BandAidWearHandler::BeforeAttach(Core::Entities::IOSimple*) {
  if (engine::SpriteRenderer* at = anchor.Get()) at->SetSprite(nullptr);
}

void BandAidWearHandler::AfterAttach(Core::Entities::IOSimple* item) {
  item->SetLocalScaleLerped({1, 1, 1});
  // One call covers a fifth of the way: an item turned 50 degrees about z ends at 40.
  item->transform().SetLocalRotation(engine::Quat::Slerp(item->transform().LocalRotation(), engine::Quat::Identity(), 0.2f));
}

void BandAidWearHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  // A null item skips the easing, but the base is still told.
  if (item) {
    item->SetLocalScaleLerped({1, 1, 1});
    item->transform().SetLocalRotation(engine::Quat::Slerp(item->transform().LocalRotation(), engine::Quat::Identity(), 0.2f));
  }
  WearableHandler::OnRemoveExternally(item);
}

}  // namespace Core::Entities::Character_2
