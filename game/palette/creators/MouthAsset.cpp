/*
 * Keeps one mouth sprite as a GUID, moves it to and from JSON, and draws it on an option button
 * together with the face.
 */
#include "game/palette/creators/MouthAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void MouthAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, mouthGuid);
}

nlohmann::ordered_json MouthAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["mouthGuid"] = mouthGuid;
  return node;
}

void MouthAsset::FromJSON(const nlohmann::json& node) {
  mouthGuid = GuidAt(node, "mouthGuid");
}

std::vector<const std::string*> MouthAsset::Guids() const { return {&mouthGuid}; }

void MouthAsset::FillButton(engine::SceneObject& button) const {
  // The image is picked by index 2, not by name, so the button's layout must keep the mouth there.
  SetSprite(ImageAt(button, 2), LoadSprites(mouthGuid));
  ShowFaceBehind(button);
}

}  // namespace Character::Creator
