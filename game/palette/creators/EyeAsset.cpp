/*
 * Describes one eye option made of an eyeball and an eyelid GUID, both carried through the field
 * visitor and JSON.
 */
#include "game/palette/creators/EyeAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void EyeAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, eyeBallGuid);
  ENGINE_FIELD(v, eyeLidGuid);
}

nlohmann::ordered_json EyeAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["eyeBallGuid"] = eyeBallGuid;
  node["eyeLidGuid"] = eyeLidGuid;
  return node;
}

void EyeAsset::FromJSON(const nlohmann::json& node) {
  eyeBallGuid = GuidAt(node, "eyeBallGuid");
  eyeLidGuid = GuidAt(node, "eyeLidGuid");
}

// Both GUIDs are listed, though the button draws one of them.
std::vector<const std::string*> EyeAsset::Guids() const { return {&eyeBallGuid, &eyeLidGuid}; }

// The button shows just the lid sprite; eyeBallGuid has no image here.
void EyeAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageWithin(button, "EyeLid"), LoadSprites(eyeLidGuid));
}

}  // namespace Character::Creator
