/*
 * Describes one eyewear option by the GUID of its template, carries that GUID through the field
 * visitor and JSON, and pictures the item on the option's button.
 */
#include "game/palette/creators/EyeWearAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/storage/AssetPick.h"
#include "game/characters/EyeWear.h"

namespace Character::Creator {

void EyeWearAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, eyeWearGuid);
}

nlohmann::ordered_json EyeWearAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["eyeWearGuid"] = eyeWearGuid;
  return node;
}

void EyeWearAsset::FromJSON(const nlohmann::json& node) {
  eyeWearGuid = GuidAt(node, "eyeWearGuid");
}

std::vector<const std::string*> EyeWearAsset::Guids() const { return {&eyeWearGuid}; }

// Either an empty GUID or "none" stands for no eyewear.
bool EyeWearAsset::ShowsEmptySign() const { return eyeWearGuid.empty() || eyeWearGuid == "none"; }

void EyeWearAsset::FillButton(engine::SceneObject& button) const {
  // The GUID names a template, not a sprite, so the picture comes through WornItemSprite with the
  // EyeWear picker.
  SetSprite(NamedImage(button, "EyeWear"), WornItemSprite(eyeWearGuid, &PickAs<Core::Entities::Character_2::Wearable::EyeWear>));
}

}  // namespace Character::Creator
