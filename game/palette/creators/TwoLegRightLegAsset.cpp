/*
 * Ties one asset GUID to its JSON key, its content field and the "RULeg" picture of the option's
 * button.
 */
#include "game/palette/creators/TwoLegRightLegAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void TwoLegRightLegAsset::VisitFields(engine::FieldVisitor& v) {
  // The base call adds identifier; without it the option's name would not be visited.
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, RightLegGuid);
}

nlohmann::ordered_json TwoLegRightLegAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["RightLegGuid"] = RightLegGuid;
  return node;
}

void TwoLegRightLegAsset::FromJSON(const nlohmann::json& node) {
  RightLegGuid = GuidAt(node, "RightLegGuid");
}

std::vector<const std::string*> TwoLegRightLegAsset::Guids() const { return {&RightLegGuid}; }

void TwoLegRightLegAsset::FillButton(engine::SceneObject& button) const {
  // An empty GUID still sets a sprite, the transparent one, so the template's picture does not
  // remain.
  SetSprite(NamedImage(button, "RULeg"), LoadSprites(RightLegGuid));
}

}  // namespace Character::Creator
