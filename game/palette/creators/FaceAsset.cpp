/*
 * Describes one face option by a single sprite GUID, carried through the field visitor and JSON
 * and drawn on the option's button.
 */
#include "game/palette/creators/FaceAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void FaceAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, faceGuid);
}

nlohmann::ordered_json FaceAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["faceGuid"] = faceGuid;
  return node;
}

void FaceAsset::FromJSON(const nlohmann::json& node) {
  faceGuid = GuidAt(node, "faceGuid");
}

std::vector<const std::string*> FaceAsset::Guids() const { return {&faceGuid}; }

void FaceAsset::FillButton(engine::SceneObject& button) const {
  // The button layout must keep the name "Face", as the image is looked up by it.
  SetSprite(ImageWithin(button, "Face"), LoadSprites(faceGuid));
}

}  // namespace Character::Creator
