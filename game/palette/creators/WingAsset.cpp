/*
 * Carries one wing GUID between content, JSON and the option's button, where its sprite goes on
 * the second image.
 */
#include "game/palette/creators/WingAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void WingAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, wingGuid);
}

nlohmann::ordered_json WingAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["wingGuid"] = wingGuid;
  return node;
}

void WingAsset::FromJSON(const nlohmann::json& node) {
  // The key must match the one ToJSON writes, or a saved GUID would load as empty.
  wingGuid = GuidAt(node, "wingGuid");
}

std::vector<const std::string*> WingAsset::Guids() const { return {&wingGuid}; }

void WingAsset::FillButton(engine::SceneObject& button) const {
  // With fewer than two active images on the button, nothing is painted.
  SetSprite(ImageAt(button, 1), LoadSprites(wingGuid));
}

}  // namespace Character::Creator
