/*
 * Holds a nose option as one sprite GUID, carries it through JSON and draws it on an option button
 * over the character's face.
 */
#include "game/palette/creators/NoseAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void NoseAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, noseGuid);
}

nlohmann::ordered_json NoseAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["noseGuid"] = noseGuid;
  return node;
}

void NoseAsset::FromJSON(const nlohmann::json& node) {
  noseGuid = GuidAt(node, "noseGuid");
}

std::vector<const std::string*> NoseAsset::Guids() const { return {&noseGuid}; }

// The nose has its own image, number 2; the face is a separate step, fed by the reference the
// creator sets before options are made.
void NoseAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 2), LoadSprites(noseGuid));
  ShowFaceBehind(button);
}

}  // namespace Character::Creator
