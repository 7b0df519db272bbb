/*
 * Holds one mask template's GUID, moves it to and from JSON, and draws the worn item's sprite on
 * an option button.
 */
#include "game/palette/creators/MaskAsset_2legged.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/storage/AssetPick.h"
#include "game/characters/Mask.h"

namespace Character::Creator {

void MaskAsset_2legged::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, maskWearGuid);
}

nlohmann::ordered_json MaskAsset_2legged::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  // The key differs from the field name; FromJSON reads this same key, so the two must change
  // together.
  node["headWearGuid"] = maskWearGuid;
  return node;
}

void MaskAsset_2legged::FromJSON(const nlohmann::json& node) {
  maskWearGuid = GuidAt(node, "headWearGuid");
}

std::vector<const std::string*> MaskAsset_2legged::Guids() const { return {&maskWearGuid}; }

// Both an empty GUID and the literal "none" count as no mask; the match is exact, so "None" would
// not.
bool MaskAsset_2legged::ShowsEmptySign() const { return maskWearGuid.empty() || maskWearGuid == "none"; }

void MaskAsset_2legged::FillButton(engine::SceneObject& button) const {
  SetSprite(NamedImage(button, "MaskWear"), WornItemSprite(maskWearGuid, &PickAs<::Mask>));
}

}  // namespace Character::Creator
