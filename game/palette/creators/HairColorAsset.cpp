/*
 * Describes one hair colour option, which lives in the visited fields and tints an image on the
 * option's button.
 */
#include "game/palette/creators/HairColorAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void HairColorAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, hairColor);
}

// Returns JSON null, matching FromJSON, which ignores its input and leaves hairColor as it was.
nlohmann::ordered_json HairColorAsset::ToJSON() const { return nullptr; }

void HairColorAsset::FromJSON(const nlohmann::json&) {}

void HairColorAsset::FillButton(engine::SceneObject& button) const {
  if (engine::Image* image = ImageAt(button, 1)) image->color = hairColor;
}

}  // namespace Character::Creator
