/*
 * Holds the GUIDs of a full outfit and moves them between content fields, JSON and a button
 * preview. Torso, sleeves and legs are shown as sprites, drape and cape as meshes. The preview
 * finds its images by object name, so their order in the button template is free.
 */
#include "game/palette/creators/BodyWearAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void BodyWearAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, shirtGuid);
  ENGINE_FIELD(v, foldedGuid);
  ENGINE_FIELD(v, rightUpperHandGuid);
  ENGINE_FIELD(v, leftUpperHandGuid);
  ENGINE_FIELD(v, rightUpperLegGuid);
  ENGINE_FIELD(v, leftUpperLegGuid);
  ENGINE_FIELD(v, drapeMeshGuid);
  ENGINE_FIELD(v, capeMeshGuid);
}

// foldedGuid is not written here and FromJSON does not touch it, so reading a record leaves the
// folded look the object already had.
nlohmann::ordered_json BodyWearAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["shirtGuid"] = shirtGuid;
  node["rightUpperHandGuid"] = rightUpperHandGuid;
  node["leftUpperHandGuid"] = leftUpperHandGuid;
  node["rightUpperLegGuid"] = rightUpperLegGuid;
  node["leftUpperLegGuid"] = leftUpperLegGuid;
  node["capeMeshGuid"] = capeMeshGuid;
  node["drapeMeshGuid"] = drapeMeshGuid;
  return node;
}

void BodyWearAsset::FromJSON(const nlohmann::json& node) {
  shirtGuid = GuidAt(node, "shirtGuid");
  rightUpperHandGuid = GuidAt(node, "rightUpperHandGuid");
  leftUpperHandGuid = GuidAt(node, "leftUpperHandGuid");
  rightUpperLegGuid = GuidAt(node, "rightUpperLegGuid");
  leftUpperLegGuid = GuidAt(node, "leftUpperLegGuid");
  capeMeshGuid = GuidAt(node, "capeMeshGuid");
  drapeMeshGuid = GuidAt(node, "drapeMeshGuid");
}

// Includes foldedGuid although the JSON leaves it out, so this list has eight entries against
// seven JSON keys.
std::vector<const std::string*> BodyWearAsset::Guids() const { return {&shirtGuid, &foldedGuid, &rightUpperHandGuid, &leftUpperHandGuid, &rightUpperLegGuid, &leftUpperLegGuid, &drapeMeshGuid, &capeMeshGuid}; }

void BodyWearAsset::FillButton(engine::SceneObject& button) const {
  for (engine::Image* image : Images(button)) {
    const std::string& name = image->Owner().Name();
    // The comparison is exact and case-sensitive: "Shirt" is capitalised but "cape" and "drape"
    // are not. An image with another name keeps what it shows, so renaming an object in the
    // template silently drops its part from the preview.
    if (name == "Shirt") SetSprite(image, LoadSprites(shirtGuid));
    else if (name == "RightUpperHand") SetSprite(image, LoadSprites(rightUpperHandGuid));
    else if (name == "LeftUpperHand") SetSprite(image, LoadSprites(leftUpperHandGuid));
    else if (name == "RightUpperLeg") SetSprite(image, LoadSprites(rightUpperLegGuid));
    else if (name == "LeftUpperLeg") SetSprite(image, LoadSprites(leftUpperLegGuid));
    else if (name == "cape") SetMeshSprite(image, capeMeshGuid);
    else if (name == "drape") SetMeshSprite(image, drapeMeshGuid);
  }
}

}  // namespace Character::Creator
