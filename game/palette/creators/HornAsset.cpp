/*
 * Describes one pair of horns as a left and a right sprite GUID, carried through the field visitor
 * and JSON and drawn on the option's button.
 */
#include "game/palette/creators/HornAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void HornAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, lHornGuid);
  ENGINE_FIELD(v, rHornGuid);
}

nlohmann::ordered_json HornAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["lHornGuid"] = lHornGuid;
  node["rHornGuid"] = rHornGuid;
  return node;
}

void HornAsset::FromJSON(const nlohmann::json& node) {
  lHornGuid = GuidAt(node, "lHornGuid");
  rHornGuid = GuidAt(node, "rHornGuid");
}

std::vector<const std::string*> HornAsset::Guids() const { return {&lHornGuid, &rHornGuid}; }

void HornAsset::FillButton(engine::SceneObject& button) const {
  // Index 1 takes the left horn and index 2 the right, so swapping the images in the button swaps
  // the horns.
  SetSprite(ImageAt(button, 1), LoadSprites(lHornGuid));
  SetSprite(ImageAt(button, 2), LoadSprites(rHornGuid));
}

}  // namespace Character::Creator
