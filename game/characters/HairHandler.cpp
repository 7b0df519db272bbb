/*
 * Puts hair sprites and colours on a front and a back renderer and writes each choice to the saved
 * record. Options and styles go through ShowSprites, colours through Apply(color), and FromJSON
 * reads the same three keys back. hairColor is only a remembered colour: GetHairColor asks the
 * front renderer instead.
 */
#include "game/characters/HairHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/HairStyle.h"

namespace Core::Entities::Character_2 {

namespace {

constexpr engine::Color kFrontFallback{1, 0, 0, 1};

void Show(engine::SpriteRenderer* renderer, engine::Sprite* sprite) {
  if (!renderer) return;
  renderer->SetSprite(sprite);
  // Without a sprite the renderer's whole object is switched off; the next real sprite switches it
  // on again.
  renderer->Owner().SetActive(sprite != nullptr);
}

}  // namespace

void HairHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, foreHair);
  ENGINE_FIELD(v, backHair);
}

// The GUIDs are recorded as given, even when a renderer is absent or a GUID yields no sprite.
void HairHandler::ShowSprites(const std::string& backHairGuid, const std::string& foreHairGuid) {
  Show(backHair.Get(), SpriteOf(backHairGuid));
  Show(foreHair.Get(), SpriteOf(foreHairGuid));
  Record("backHair", backHairGuid);
  Record("foreHair", foreHairGuid);
}

void HairHandler::Apply(const std::string& backHairGuid, const std::string& foreHairGuid) {
  ShowSprites(backHairGuid, foreHairGuid);
  // Without a front renderer hairColor keeps its earlier value, and that is what gets saved.
  if (engine::SpriteRenderer* fore = foreHair.Get()) hairColor = fore->GetColor();
  Record("foreHairColor", engine::ColorToHex(hairColor));
}

// The order matters: the first call records the front hair's present colour, the second overwrites
// it with the new one. hairColor keeps the colour from before, as only SetHairColor stores a
// chosen colour there.
void HairHandler::Apply(const std::string& backHairGuid, const std::string& foreHairGuid, engine::Color color) {
  Apply(backHairGuid, foreHairGuid);
  Apply(color);
}

void HairHandler::Apply(const HairStyle& style) {
  ShowSprites(style.backHairGuid, style.foreHairGuid);
  Record("foreHairColor", engine::ColorToHex(hairColor));
}

void HairHandler::Apply(engine::Color color) {
  if (engine::SpriteRenderer* fore = foreHair.Get()) fore->SetColor(color);
  if (engine::SpriteRenderer* back = backHair.Get()) back->SetColor(color);
  Record("foreHairColor", engine::ColorToHex(color));
}

void HairHandler::SetHairColor(engine::Color color) {
  hairColor = color;
  Apply(color);
}

engine::Color HairHandler::GetHairColor() const {
  const engine::SpriteRenderer* fore = foreHair.Get();
  return fore ? fore->GetColor() : engine::Color::White();
}

void HairHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  // A GUID that yields no sprite leaves the renderer as it is; unlike Show, loading never switches
  // the object on or off.
  if (engine::Sprite* sprite = SavedSprite(customizedData, "backHair"); sprite && backHair) backHair->SetSprite(sprite);
  if (engine::Sprite* sprite = SavedSprite(customizedData, "foreHair"); sprite && foreHair) foreHair->SetSprite(sprite);
  auto text = customizedData.find("foreHairColor");
  if (text == customizedData.end()) return;
  // Set before parsing, so that the early return below leaves it showing; a colour that parses
  // replaces it within the same call.
  if (foreHair) foreHair->SetColor(kFrontFallback);
  std::optional<engine::Color> color = ParseColorText(*text);
  if (!color) {
    LogBadColor("foreHairColor", *text);
    return;
  }
  if (backHair) backHair->SetColor(*color);
  if (foreHair) foreHair->SetColor(*color);
}

}  // namespace Core::Entities::Character_2
