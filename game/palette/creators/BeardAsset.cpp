/*
 * Keeps one beard sprite GUID, moves it between content fields, JSON and the button's image, and
 * treats the text "none" as a chosen empty option.
 */
#include "game/palette/creators/BeardAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void BeardAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, beardGuid);
}

nlohmann::ordered_json BeardAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["beardGuid"] = beardGuid;
  return node;
}

void BeardAsset::FromJSON(const nlohmann::json& node) {
  beardGuid = GuidAt(node, "beardGuid");
}

std::vector<const std::string*> BeardAsset::Guids() const { return {&beardGuid}; }

// An empty GUID, the default, does not count as the empty option here, whereas CapeAsset accepts
// both.
bool BeardAsset::ShowsEmptySign() const { return beardGuid == "none"; }

void BeardAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(beardGuid));
}

}  // namespace Character::Creator
