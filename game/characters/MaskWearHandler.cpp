/*
 * Fills the mask slot, accepting two separate mask classes where ItemSlot takes one. A creator's
 * choice enters through ApplyMaskWear as a GUID, which Resolve turns into a template. Wears and
 * Resolve must cover the same classes, or a mask could be worn but not restored.
 */
#include "game/characters/MaskWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Mask.h"
#include "game/characters/MaskWear.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/PaletteObject.h"
#include "game/palette/creators/MaskAsset_2legged.h"

namespace Core::Entities::Character_2 {

void MaskWearHandler::VisitFields(engine::FieldVisitor& v) { v.Field("maskwear", anchor); }

bool MaskWearHandler::Wears(Core::Entities::IObject* item) const {
  // Both casts are needed, because neither class derives from the other.
  return dynamic_cast<::Mask*>(item) || dynamic_cast<Wearable::MaskWear*>(item);
}

Core::Entities::IOSimple* MaskWearHandler::Resolve(const std::string& guid) const {
  AssetLoader* loader = AssetLoader::Instance();
  if (!loader) return nullptr;
  // Tries Mask first, and a GUID that names no Mask falls through to MaskWear.
  if (auto* mask = loader->LoadAssetByGUID<::Mask>(guid)) return mask;
  return loader->LoadAssetByGUID<Wearable::MaskWear>(guid);
}

// Writes a log line and changes nothing; a slot without a character skips it, and one without an
// anchor logs a placeholder.
void MaskWearHandler::BeforeAttach(Core::Entities::IOSimple*) {
  Core::Systems::Palette::PaletteObject* wearer = character.Get();
  if (!wearer) return;
  const engine::SpriteRenderer* at = anchor.Get();
  wearer->GetWorld().GetLog().Info(wearer->Owner().Name() + " " + (at ? at->Owner().Name() : std::string("(no anchor)")));
}

void MaskWearHandler::ApplyMaskWear(const Character::Creator::MaskAsset_2legged& option) { ApplyOption(option.maskWearGuid); }

}  // namespace Core::Entities::Character_2
