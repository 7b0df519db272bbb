/*
 * Holds the left hand of a two-legged creature as one sprite GUID, carries it through JSON and
 * draws it on an option button.
 */
#include "game/palette/creators/TwoLegLeftHandAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void TwoLegLeftHandAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, leftUpperHandGuid);
}

nlohmann::ordered_json TwoLegLeftHandAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["leftUpperHandGuid"] = leftUpperHandGuid;
  return node;
}

void TwoLegLeftHandAsset::FromJSON(const nlohmann::json& node) {
  leftUpperHandGuid = GuidAt(node, "leftUpperHandGuid");
}

// Points at the member itself, so the result is valid only while this asset stays in place.
std::vector<const std::string*> TwoLegLeftHandAsset::Guids() const { return {&leftUpperHandGuid}; }

// Found by the name "LUHand", not by number, so the template's child must keep it.
void TwoLegLeftHandAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(NamedImage(button, "LUHand"), LoadSprites(leftUpperHandGuid));
}

}  // namespace Character::Creator
