/*
 * Fits a hat to its wearer's size and undoes that when it comes off. An attached hat and a
 * creator's option both pass through AfterAttach, so they end at the same scale.
 */
#include "game/characters/HeadWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/palette/creators/HeadWearAsset.h"

namespace Core::Entities::Character_2 {

void HeadWearHandler::VisitFields(engine::FieldVisitor& v) { v.Field("headWear", anchor); }

void HeadWearHandler::AfterAttach(Core::Entities::IOSimple* item) {
  Core::Systems::Palette::PaletteObject* wearer = character.Get();
  // A null wearer fails this cast and the test below, so the hat keeps its scale, as it does on
  // other kinds of wearer.
  if (dynamic_cast<CharacterBehaviour*>(wearer))
    item->transform().SetLocalScale({CharacterScale, CharacterScale, CharacterScale});
  else if (wearer && wearer->IsCatPet())
    item->transform().SetLocalScale({CatScale, CatScale, CatScale});
}

void HeadWearHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item) item->transform().SetLocalScale({1, 1, 1});
  WearableHandler::OnRemoveExternally(item);
}

void HeadWearHandler::ApplyHeadwear(const Character::Creator::HeadWearAsset& option) { ApplyOption(option.headWearGuid); }

}  // namespace Core::Entities::Character_2
