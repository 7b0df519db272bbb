/*
 * Applies, saves and reloads the eyebrow sprite and colour. Apply and FromJSON also keep the
 * sprite in appliedSprite, from which UpdateEyebrows restores it.
 */
#include "game/characters/EyebrowHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void EyebrowHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, eyebrow); }

void EyebrowHandler::Apply(const std::string& eyebrowGuid) {
  appliedSprite.Reset(ShowOption(eyebrow.Get(), eyebrowGuid));
  // Without a renderer browColor keeps its earlier value, and that is what gets saved.
  if (engine::SpriteRenderer* shown = eyebrow.Get()) browColor = shown->GetColor();
  Record("eyebrow", eyebrowGuid);
  Record("color", engine::ColorToHex(browColor));
}

void EyebrowHandler::Apply(const std::string& eyebrowGuid, engine::Color color) {
  Apply(eyebrowGuid);
  Paint({eyebrow.Get()}, color);
  // Must come after the call above, which records the renderer's former colour under the same key.
  // browColor keeps that former colour; SetEyebrowColor is the one that changes it.
  Record("color", engine::ColorToHex(color));
}

void EyebrowHandler::Apply(engine::Color color) {
  Paint({eyebrow.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void EyebrowHandler::SetEyebrowColor(engine::Color color) {
  browColor = color;
  Apply(color);
}

void EyebrowHandler::UpdateEyebrows() {
  engine::SpriteRenderer* renderer = eyebrow.Get();
  // Until a sprite has been applied, the renderer keeps what the animation shows.
  if (renderer && appliedSprite) renderer->sprite = appliedSprite;
}

void EyebrowHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  appliedSprite.Reset(LoadSprite(eyebrow.Get(), "eyebrow"));
  LoadColor({eyebrow.Get()}, "color");
}

}  // namespace Core::Entities::Character_2
