/*
 * Wears a ribbon at the tail anchor, or merely previews its sprite there.
 */
#include "game/characters/TailRibbonHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

// The inherited anchor is visited under this slot's own key, and the base visit is not called.
void TailRibbonHandler::VisitFields(engine::FieldVisitor& v) { v.Field("tailRibbon", anchor); }

void TailRibbonHandler::AfterAttach(Core::Entities::IOSimple* item) {
  item->SetLocalScaleLerped({WornScale, WornScale, WornScale});
}

void TailRibbonHandler::ApplyTailRibbon(::TailRibbon* ribbon) {
  customTailRibbon = ribbon;
  // A null ribbon is remembered as the choice, but the anchor keeps its sprite.
  if (engine::SpriteRenderer* at = anchor.Get(); at && ribbon) at->SetSprite(ribbon->GetSprite());
}

}  // namespace Core::Entities::Character_2
