/*
 * Describes one drape option of a character creator: its mesh GUID is offered to the field
 * visitor, written to and read from JSON, and turned into the picture on the option's button.
 */
#include "game/palette/creators/DrapeAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void DrapeAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, drapeMeshGuid);
}

nlohmann::ordered_json DrapeAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["drapeMeshGuid"] = drapeMeshGuid;
  return node;
}

void DrapeAsset::FromJSON(const nlohmann::json& node) {
  drapeMeshGuid = GuidAt(node, "drapeMeshGuid");
}

// The pointer refers to this object's own string, so it must not outlive the asset.
std::vector<const std::string*> DrapeAsset::Guids() const { return {&drapeMeshGuid}; }

// An empty GUID and the word "none" both mean no drape.
bool DrapeAsset::ShowsEmptySign() const { return drapeMeshGuid.empty() || drapeMeshGuid == "none"; }

void DrapeAsset::FillButton(engine::SceneObject& button) const {
  SetMeshSprite(NamedImage(button, "DrapeMesh"), drapeMeshGuid);
}

}  // namespace Character::Creator
