/*
 * Keeps one cape mesh GUID, moves it between content fields and JSON, and shows it as a mesh on
 * the button.
 */
#include "game/palette/creators/CapeAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void CapeAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, capeMeshGuid);
}

nlohmann::ordered_json CapeAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["capeMeshGuid"] = capeMeshGuid;
  return node;
}

void CapeAsset::FromJSON(const nlohmann::json& node) {
  capeMeshGuid = GuidAt(node, "capeMeshGuid");
}

std::vector<const std::string*> CapeAsset::Guids() const { return {&capeMeshGuid}; }

// An unset GUID and the text "none" both mean no cape, so either one gets the empty sign.
bool CapeAsset::ShowsEmptySign() const { return capeMeshGuid.empty() || capeMeshGuid == "none"; }

// The image is found by the name "CapeMesh", not by the "cape" that BodyWearAsset looks for.
void CapeAsset::FillButton(engine::SceneObject& button) const {
  SetMeshSprite(NamedImage(button, "CapeMesh"), capeMeshGuid);
}

}  // namespace Character::Creator
