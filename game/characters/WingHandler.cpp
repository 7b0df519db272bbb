/*
 * Shows a chosen wing sprite and records its GUID under the key that loading reads back, while a
 * colour is only painted.
 */
#include "game/characters/WingHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void WingHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, wing); }

void WingHandler::Apply(const std::string& wingGuid) {
  ShowOption(wing.Get(), wingGuid);
  Record("wing", wingGuid);
}

void WingHandler::Apply(engine::Color color) {
  Paint({wing.Get()}, color);
  EnsureData();
}

void WingHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // The base call above comes first; without an object in customizedData the wing keeps its
  // current sprite.
  if (!customizedData.is_object()) return;
  LoadSprite(wing.Get(), "wing");
}

}  // namespace Core::Entities::Character_2
