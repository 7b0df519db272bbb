/*
 * Describes one head pattern option by a single GUID, carried through the field visitor and JSON
 * and drawn on the option's button.
 */
#include "game/palette/creators/HeadPatternAsset_2Legged.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void HeadPatternAsset_2Legged::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, headPatternGuid);
}

nlohmann::ordered_json HeadPatternAsset_2Legged::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["headPatternGuid"] = headPatternGuid;
  return node;
}

void HeadPatternAsset_2Legged::FromJSON(const nlohmann::json& node) {
  headPatternGuid = GuidAt(node, "headPatternGuid");
}

std::vector<const std::string*> HeadPatternAsset_2Legged::Guids() const { return {&headPatternGuid}; }

// Only the word "none" counts as no pattern; an empty GUID gives false here.
bool HeadPatternAsset_2Legged::ShowsEmptySign() const { return headPatternGuid == "none"; }

void HeadPatternAsset_2Legged::FillButton(engine::SceneObject& button) const {
  // The image is found by its index, so the order inside the button matters.
  SetSprite(ImageAt(button, 1), LoadSprites(headPatternGuid));
}

}  // namespace Character::Creator
