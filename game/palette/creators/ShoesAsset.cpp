/*
 * Holds a pair of shoes as two sprite GUIDs, carries them through JSON and draws both on an option
 * button.
 */
#include "game/palette/creators/ShoesAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void ShoesAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, rightShoeGuid);
  ENGINE_FIELD(v, leftShoeGuid);
}

nlohmann::ordered_json ShoesAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["rightShoeGuid"] = rightShoeGuid;
  node["leftShoeGuid"] = leftShoeGuid;
  return node;
}

void ShoesAsset::FromJSON(const nlohmann::json& node) {
  rightShoeGuid = GuidAt(node, "rightShoeGuid");
  leftShoeGuid = GuidAt(node, "leftShoeGuid");
}

std::vector<const std::string*> ShoesAsset::Guids() const { return {&rightShoeGuid, &leftShoeGuid}; }

// The right shoe alone decides: "none" on the left has no effect, and an empty GUID doesn't count
// as "none".
bool ShoesAsset::ShowsEmptySign() const { return rightShoeGuid == "none"; }

// The left shoe goes to image 1 and the right to image 2, the reverse of the field order.
void ShoesAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(leftShoeGuid));
  SetSprite(ImageAt(button, 2), LoadSprites(rightShoeGuid));
}

}  // namespace Character::Creator
