/*
 * Holds a single GUID, exchanges it with content and JSON, and shows its sprite on the button
 * child named "RUHand".
 */
#include "game/palette/creators/TwoLegRightHandAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void TwoLegRightHandAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, rightUpperHandGuid);
}

// The base's identifier is not written, so a round trip through FromJSON restores the GUID alone.
nlohmann::ordered_json TwoLegRightHandAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["rightUpperHandGuid"] = rightUpperHandGuid;
  return node;
}

void TwoLegRightHandAsset::FromJSON(const nlohmann::json& node) {
  rightUpperHandGuid = GuidAt(node, "rightUpperHandGuid");
}

// The pointer aims into this object and is valid only while the option stays where it is.
std::vector<const std::string*> TwoLegRightHandAsset::Guids() const { return {&rightUpperHandGuid}; }

void TwoLegRightHandAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(NamedImage(button, "RUHand"), LoadSprites(rightUpperHandGuid));
}

}  // namespace Character::Creator
