/*
 * Keeps two leg sprites as GUID strings, moves them to and from JSON under the same two keys, and
 * paints both on an option button.
 */
#include "game/palette/creators/LegAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void LegAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, LeftLegGuid);
  ENGINE_FIELD(v, RightLegGuid);
}

nlohmann::ordered_json LegAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["LeftLegGuid"] = LeftLegGuid;
  node["RightLegGuid"] = RightLegGuid;
  return node;
}

void LegAsset::FromJSON(const nlohmann::json& node) {
  LeftLegGuid = GuidAt(node, "LeftLegGuid");
  RightLegGuid = GuidAt(node, "RightLegGuid");
}

// The pointers refer to this object's own fields, left leg first, so they hold only while the
// asset lives.
std::vector<const std::string*> LegAsset::Guids() const { return {&LeftLegGuid, &RightLegGuid}; }

void LegAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(NamedImage(button, "RULeg"), LoadSprites(RightLegGuid));
  SetSprite(NamedImage(button, "LULeg"), LoadSprites(LeftLegGuid));
}

}  // namespace Character::Creator
