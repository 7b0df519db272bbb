/*
 * Holds a shirt option as torso and sleeve GUIDs, carries them through JSON and spreads them over
 * three images of an option button.
 */
#include "game/palette/creators/ShirtAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void ShirtAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, shirtGuid);
  ENGINE_FIELD(v, rightHandGuid);
  ENGINE_FIELD(v, leftHandGuid);
}

// Written as torso, left, right, while VisitFields and Guids go torso, right, left; readers should
// look values up by key, not position.
nlohmann::ordered_json ShirtAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["shirtGuid"] = shirtGuid;
  node["leftHandGuid"] = leftHandGuid;
  node["rightHandGuid"] = rightHandGuid;
  return node;
}

void ShirtAsset::FromJSON(const nlohmann::json& node) {
  shirtGuid = GuidAt(node, "shirtGuid");
  leftHandGuid = GuidAt(node, "leftHandGuid");
  rightHandGuid = GuidAt(node, "rightHandGuid");
}

std::vector<const std::string*> ShirtAsset::Guids() const { return {&shirtGuid, &rightHandGuid, &leftHandGuid}; }

// The image numbers follow the button template: left sleeve 1, right sleeve 2, torso 3. All three
// are loaded as plain sprites.
void ShirtAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(leftHandGuid));
  SetSprite(ImageAt(button, 2), LoadSprites(rightHandGuid));
  SetSprite(ImageAt(button, 3), LoadSprites(shirtGuid));
}

}  // namespace Character::Creator
