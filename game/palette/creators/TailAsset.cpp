/*
 * Holds a tail option as one GUID, carries it through JSON and draws it on an option button.
 */
#include "game/palette/creators/TailAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void TailAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, tailMeshGuid);
}

nlohmann::ordered_json TailAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["tailMeshGuid"] = tailMeshGuid;
  return node;
}

void TailAsset::FromJSON(const nlohmann::json& node) {
  tailMeshGuid = GuidAt(node, "tailMeshGuid");
}

std::vector<const std::string*> TailAsset::Guids() const { return {&tailMeshGuid}; }

// Despite the field's name the GUID is loaded with LoadSprites, not with MeshSprite as the pant
// mesh is.
void TailAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(tailMeshGuid));
}

}  // namespace Character::Creator
