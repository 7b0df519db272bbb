/*
 * Offers a plain colour as an option: it tints a button image and has no GUID to save.
 */
#include "game/palette/creators/SkinColorAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void SkinColorAsset::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, color);
}

// Gives a JSON null, not an empty object, and FromJSON ignores its input, so the colour comes only
// from the visited field.
nlohmann::ordered_json SkinColorAsset::ToJSON() const { return nullptr; }

void SkinColorAsset::FromJSON(const nlohmann::json&) {}

void SkinColorAsset::FillButton(engine::SceneObject& button) const {
  if (engine::Image* image = ImageAt(button, 1)) image->color = color;
}

}  // namespace Character::Creator
