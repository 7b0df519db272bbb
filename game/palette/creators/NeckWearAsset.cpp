/*
 * Holds one neck-wear option as a GUID, carries it through JSON under the field's own name and
 * puts its picture on an option button.
 */
#include "game/palette/creators/NeckWearAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/storage/AssetPick.h"
#include "game/characters/Scarf.h"

namespace Character::Creator {

void NeckWearAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, neckWearGuid);
}

nlohmann::ordered_json NeckWearAsset::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["neckWearGuid"] = neckWearGuid;
  return node;
}

void NeckWearAsset::FromJSON(const nlohmann::json& node) {
  neckWearGuid = GuidAt(node, "neckWearGuid");
}

std::vector<const std::string*> NeckWearAsset::Guids() const { return {&neckWearGuid}; }

// An unset GUID counts as the empty choice as well as "none"; shoes and tattoos test for "none"
// alone.
bool NeckWearAsset::ShowsEmptySign() const { return neckWearGuid.empty() || neckWearGuid == "none"; }

// The target image is looked up by the name "NeckWear", so the button template has to keep that
// child name.
void NeckWearAsset::FillButton(engine::SceneObject& button) const {
  SetSprite(NamedImage(button, "NeckWear"), WornItemSprite(neckWearGuid, &PickAs<::Scarf>));
}

}  // namespace Character::Creator
