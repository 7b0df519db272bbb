/*
 * Describes one eyebrow option by a single sprite GUID, carried through the field visitor and JSON
 * and drawn on the option's button.
 */
#include "game/palette/creators/EyebrowsAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void EyebrowsAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, eyebrowGuid);
}

nlohmann::ordered_json EyebrowsAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["eyebrowGuid"] = eyebrowGuid;
  return node;
}

void EyebrowsAsset::FromJSON(const nlohmann::json& node) {
  eyebrowGuid = GuidAt(node, "eyebrowGuid");
}

std::vector<const std::string*> EyebrowsAsset::Guids() const { return {&eyebrowGuid}; }

void EyebrowsAsset::FillButton(engine::SceneObject& button) const {
  // The image is taken by index, not by name, so reordering the button's contents can put the
  // sprite elsewhere.
  SetSprite(ImageAt(button, 1), LoadSprites(eyebrowGuid));
}

}  // namespace Character::Creator
