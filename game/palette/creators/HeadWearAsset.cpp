/*
 * Describes one headwear option by the GUID of its template, carries that GUID through the field
 * visitor and JSON, and pictures the item on the option's button.
 */
#include "game/palette/creators/HeadWearAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/storage/AssetPick.h"
#include "game/characters/HeadWear.h"

namespace Character::Creator {

void HeadWearAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, headWearGuid);
}

nlohmann::ordered_json HeadWearAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["headWearGuid"] = headWearGuid;
  return node;
}

void HeadWearAsset::FromJSON(const nlohmann::json& node) {
  headWearGuid = GuidAt(node, "headWearGuid");
}

std::vector<const std::string*> HeadWearAsset::Guids() const { return {&headWearGuid}; }

// Either an empty GUID or "none" stands for a bare head.
bool HeadWearAsset::ShowsEmptySign() const { return headWearGuid.empty() || headWearGuid == "none"; }

void HeadWearAsset::FillButton(engine::SceneObject& button) const {
  // As the GUID names a template, the sprite is obtained through WornItemSprite with the HeadWear
  // picker, not LoadSprites.
  SetSprite(NamedImage(button, "HeadWear"), WornItemSprite(headWearGuid, &PickAs<Core::Entities::Character_2::Wearable::HeadWear>));
}

}  // namespace Character::Creator
