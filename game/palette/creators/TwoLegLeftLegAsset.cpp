/*
 * Keeps the one asset GUID of this option, carries it to and from JSON, and paints its sprite on a
 * freshly made option button.
 */
#include "game/palette/creators/TwoLegLeftLegAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void TwoLegLeftLegAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, LeftLegGuid);
}

nlohmann::ordered_json TwoLegLeftLegAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["LeftLegGuid"] = LeftLegGuid;
  return node;
}

// A missing or non-string value overwrites the old GUID with an empty string.
void TwoLegLeftLegAsset::FromJSON(const nlohmann::json& node) {
  LeftLegGuid = GuidAt(node, "LeftLegGuid");
}

std::vector<const std::string*> TwoLegLeftLegAsset::Guids() const { return {&LeftLegGuid}; }

void TwoLegLeftLegAsset::FillButton(engine::SceneObject& button) const {
  // A button without an "LULeg" child is left as it is, because SetSprite skips a null image.
  SetSprite(NamedImage(button, "LULeg"), LoadSprites(LeftLegGuid));
}

}  // namespace Character::Creator
