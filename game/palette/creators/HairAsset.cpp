/*
 * Describes one hair style as a back and a front sprite GUID, carried through the field visitor
 * and JSON and drawn as two layers on the option's button.
 */
#include "game/palette/creators/HairAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void HairAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, backHairGuid);
  ENGINE_FIELD(v, foreHairGuid);
}

nlohmann::ordered_json HairAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["backHairGuid"] = backHairGuid;
  node["foreHairGuid"] = foreHairGuid;
  return node;
}

void HairAsset::FromJSON(const nlohmann::json& node) {
  backHairGuid = GuidAt(node, "backHairGuid");
  foreHairGuid = GuidAt(node, "foreHairGuid");
}

std::vector<const std::string*> HairAsset::Guids() const { return {&backHairGuid, &foreHairGuid}; }

// Just the front layer is tested, and only for "none": an empty GUID or a back layer set to "none"
// does not bring up the sign.
bool HairAsset::ShowsEmptySign() const { return foreHairGuid == "none"; }

void HairAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(NamedImage(button, "ForeHair"), LoadSprites(foreHairGuid));
  SetSprite(NamedImage(button, "BackHair"), LoadSprites(backHairGuid));
}

}  // namespace Character::Creator
