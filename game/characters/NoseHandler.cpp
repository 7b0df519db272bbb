/*
 * Shows a chosen sprite and colour on a single renderer and records both as text, so that FromJSON
 * can put them back later. Skin textures are swapped on that same renderer.
 */
#include "game/characters/NoseHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void NoseHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, nose); }

void NoseHandler::Apply(const std::string& noseGuid) {
  ShowOption(nose.Get(), noseGuid);
  Record("nose", noseGuid);
}

void NoseHandler::Apply(const std::string& noseGuid, engine::Color color) {
  Apply(noseGuid);
  Paint({nose.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void NoseHandler::Apply(engine::Color color) {
  Paint({nose.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void NoseHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Tested after the base has read the node: with no object of saved choices the renderer keeps
  // the look it has.
  if (!customizedData.is_object()) return;
  LoadSprite(nose.Get(), "nose");
  LoadColor({nose.Get()}, "color");
}

void NoseHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({nose.Get()}, material, texture);
}

void NoseHandler::ChangeSkinTextureToDefault() { SwapToDefault({nose.Get()}); }

}  // namespace Core::Entities::Character_2
