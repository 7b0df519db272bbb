/*
 * Holds a tattoo option as one sprite GUID, carries it through JSON and draws it on an option
 * button.
 */
#include "game/palette/creators/TattooAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void TattooAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, tattooGuid);
}

nlohmann::ordered_json TattooAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["tattooGuid"] = tattooGuid;
  return node;
}

void TattooAsset::FromJSON(const nlohmann::json& node) {
  tattooGuid = GuidAt(node, "tattooGuid");
}

std::vector<const std::string*> TattooAsset::Guids() const { return {&tattooGuid}; }

// Only the exact text "none" marks the empty choice; an unset GUID does not, unlike in
// NeckWearAsset.
bool TattooAsset::ShowsEmptySign() const { return tattooGuid == "none"; }

void TattooAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(tattooGuid));
}

}  // namespace Character::Creator
