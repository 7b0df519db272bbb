/*
 * Keeps a tattoo's sprite and colour as two saved values that can be changed separately or
 * together. FromJSON restores the sprite first and the colour second, each from the key its Apply
 * recorded.
 */
#include "game/characters/TattooHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void TattooHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, tattoo); }

void TattooHandler::Apply(const std::string& tattooGuid) {
  ShowOption(tattoo.Get(), tattooGuid, true);
  Record("tattoo", tattooGuid);
}

void TattooHandler::Apply(const std::string& tattooGuid, engine::Color color) {
  Apply(tattooGuid);
  Paint({tattoo.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void TattooHandler::Apply(engine::Color color) {
  Paint({tattoo.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void TattooHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  // Only a loaded sprite switches the object on; the second test guards the dereference when the
  // renderer is absent.
  if (LoadSprite(tattoo.Get(), "tattoo") && tattoo) tattoo->Owner().SetActive(true);
  LoadColor({tattoo.Get()}, "color");
}

}  // namespace Core::Entities::Character_2
