/*
 * Turns a beard choice into what the renderer shows and into saved entries, and replays those
 * entries on load.
 */
#include "game/characters/BeardHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void BeardHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, beard); }

void BeardHandler::Apply(const std::string& beardGuid) {
  ShowOption(beard.Get(), beardGuid, true);
  if (engine::SpriteRenderer* shown = beard.Get()) beardColor = shown->GetColor();
  Record("beard", beardGuid);
  Record("color", engine::ColorToHex(beardColor));
}

// The option's own colour is recorded first and the given colour last, while beardColor keeps the
// colour from before the painting.
void BeardHandler::Apply(const std::string& beardGuid, engine::Color color) {
  Apply(beardGuid);
  Paint({beard.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void BeardHandler::Apply(engine::Color color) {
  Paint({beard.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void BeardHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Without a saved object there is nothing to replay, so the beard stays as it is.
  if (!customizedData.is_object()) return;
  LoadSprite(beard.Get(), "beard");
  LoadColor({beard.Get()}, "color");
}

}  // namespace Core::Entities::Character_2
