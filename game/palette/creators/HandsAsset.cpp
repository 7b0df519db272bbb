/*
 * Describes one pair of upper hands as a right and a left sprite GUID, carried through the field
 * visitor and JSON and drawn as two images on the option's button.
 */
#include "game/palette/creators/HandsAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void HandsAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, rightUpperHandGuid);
  ENGINE_FIELD(v, leftUpperHandGuid);
}

nlohmann::ordered_json HandsAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["rightUpperHandGuid"] = rightUpperHandGuid;
  node["leftUpperHandGuid"] = leftUpperHandGuid;
  return node;
}

// Reads the same two keys that ToJSON writes; a renamed key must change in both.
void HandsAsset::FromJSON(const nlohmann::json& node) {
  rightUpperHandGuid = GuidAt(node, "rightUpperHandGuid");
  leftUpperHandGuid = GuidAt(node, "leftUpperHandGuid");
}

std::vector<const std::string*> HandsAsset::Guids() const { return {&rightUpperHandGuid, &leftUpperHandGuid}; }

void HandsAsset::FillButton(engine::SceneObject& button) const {
  // "RUHand" and "LUHand" must match the image names in the button layout.
  SetSprite(NamedImage(button, "RUHand"), LoadSprites(rightUpperHandGuid));
  SetSprite(NamedImage(button, "LUHand"), LoadSprites(leftUpperHandGuid));
}

}  // namespace Character::Creator
