/*
 * Describes one pair of ears as two sprite GUIDs, which are carried through the field visitor and
 * JSON and drawn as two separate images on the option's button.
 */
#include "game/palette/creators/EarAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void EarAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, leftEarGuid);
  ENGINE_FIELD(v, rightEarGuid);
}

// Only the two ear GUIDs are written; the base class fields go through VisitFields alone.
nlohmann::ordered_json EarAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["rightEarGuid"] = rightEarGuid;
  node["leftEarGuid"] = leftEarGuid;
  return node;
}

void EarAsset::FromJSON(const nlohmann::json& node) {
  rightEarGuid = GuidAt(node, "rightEarGuid");
  leftEarGuid = GuidAt(node, "leftEarGuid");
}

// The pointers refer to members of this object and end with it.
std::vector<const std::string*> EarAsset::Guids() const { return {&leftEarGuid, &rightEarGuid}; }

void EarAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageWithin(button, "REar"), LoadSprites(rightEarGuid));
  SetSprite(ImageWithin(button, "LEar"), LoadSprites(leftEarGuid));
}

}  // namespace Character::Creator
