/*
 * Swaps a garment between two sprites as it is handled: both Init methods leave it folded,
 * selecting it shows the hanged sprite and releasing it folds it again. The two garment types
 * differ only in their id and in the kind of character they name.
 */
#include "game/characters/FoldedWear.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(BabyWear, "BabyWear");
ENGINE_REGISTER_TYPE(BodyColor, "BodyColor");

void FoldedWear::VisitFields(engine::FieldVisitor& v) {
  WornItem::VisitFields(v);
  ENGINE_FIELD(v, folded);
  ENGINE_FIELD(v, hanged);
}

void FoldedWear::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  // Goes straight to IOSimple, past whatever parenting WornItem has.
  IOSimple::SetParent(newParent, parentTransform);
}

void FoldedWear::ShowFolded(bool isFolded) {
  // An unset sprite is passed on as null; there is no fallback to the other one.
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSprite(isFolded ? folded.Get() : hanged.Get());
}

void FoldedWear::OnSelected() {
  IOSimple::OnSelected();
  ShowFolded(false);
}

void FoldedWear::OnReleased() {
  IOSimple::OnReleased();
  ShowFolded(true);
}

void BabyWear::Init() {
  InitWorn(ID::BABY_WEAR, {ID::CHARACTER_HAND}, {ID::BABY_CHARACTER}, OrderReset::Never, StaysOn::Nothing, false);
  ShowFolded(true);
}

void BodyColor::Init() {
  InitWorn(ID::BODY_WEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER}, OrderReset::Never, StaysOn::Nothing, false);
  ShowFolded(true);
}

}  // namespace Core::Entities::Character_2::Wearable
