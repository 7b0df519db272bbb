/*
 * Stores one GUID, saves and loads it under its own key, and puts its sprite on the second image
 * of the option's button.
 */
#include "game/palette/creators/UpperBodyAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void UpperBodyAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, upperBodyGuid);
}

nlohmann::ordered_json UpperBodyAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["upperBodyGuid"] = upperBodyGuid;
  return node;
}

void UpperBodyAsset::FromJSON(const nlohmann::json& node) {
  upperBodyGuid = GuidAt(node, "upperBodyGuid");
}

std::vector<const std::string*> UpperBodyAsset::Guids() const { return {&upperBodyGuid}; }

void UpperBodyAsset::FillButton(engine::SceneObject& button) const {
  // Index 1 counts active images in hierarchy order, so adding or hiding an image earlier in the
  // template changes which one is painted.
  SetSprite(ImageAt(button, 1), LoadSprites(upperBodyGuid));
}

}  // namespace Character::Creator
