/*
 * Describes one shoe option: a shoe template GUID plus a sprite GUID for each foot, carried
 * through the field visitor and JSON and drawn on the option's button.
 */
#include "game/palette/creators/FootWearAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void FootWearAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, footWearGuid);
  ENGINE_FIELD(v, rightFootGuid);
  ENGINE_FIELD(v, leftFootGuid);
}

nlohmann::ordered_json FootWearAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["footWearGuid"] = footWearGuid;
  // The JSON keys say "Shoe" where the fields say "Foot"; FromJSON reads the same keys, so the two
  // must change together.
  node["rightShoeGuid"] = rightFootGuid;
  node["leftShoeGuid"] = leftFootGuid;
  return node;
}

void FootWearAsset::FromJSON(const nlohmann::json& node) {
  footWearGuid = GuidAt(node, "footWearGuid");
  rightFootGuid = GuidAt(node, "rightShoeGuid");
  leftFootGuid = GuidAt(node, "leftShoeGuid");
}

std::vector<const std::string*> FootWearAsset::Guids() const { return {&footWearGuid, &rightFootGuid, &leftFootGuid}; }

// The template alone decides this; the two sprite GUIDs are not looked at.
bool FootWearAsset::ShowsEmptySign() const { return footWearGuid.empty() || footWearGuid == "none"; }

void FootWearAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(leftFootGuid));
  SetSprite(ImageAt(button, 2), LoadSprites(rightFootGuid));
}

}  // namespace Character::Creator
