/*
 * Holds a pant option as three GUIDs, carries them through JSON and spreads them over three images
 * of an option button.
 */
#include "game/palette/creators/PantAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void PantAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, pantMeshGuid);
  ENGINE_FIELD(v, rightLegGuid);
  ENGINE_FIELD(v, leftLegGuid);
}

// ordered_json keeps insertion order, so the legs are written before the mesh, whatever order
// VisitFields uses.
nlohmann::ordered_json PantAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["leftLegGuid"] = leftLegGuid;
  node["rightLegGuid"] = rightLegGuid;
  node["pantMeshGuid"] = pantMeshGuid;
  return node;
}

void PantAsset::FromJSON(const nlohmann::json& node) {
  leftLegGuid = GuidAt(node, "leftLegGuid");
  rightLegGuid = GuidAt(node, "rightLegGuid");
  pantMeshGuid = GuidAt(node, "pantMeshGuid");
}

std::vector<const std::string*> PantAsset::Guids() const { return {&pantMeshGuid, &rightLegGuid, &leftLegGuid}; }

// Images 1 to 3 are left leg, right leg and mesh. The mesh GUID goes through MeshSprite, not
// LoadSprites, so the two loaders can't be swapped.
void PantAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(leftLegGuid));
  SetSprite(ImageAt(button, 2), LoadSprites(rightLegGuid));
  SetSprite(ImageAt(button, 3), MeshSprite(pantMeshGuid));
}

}  // namespace Character::Creator
