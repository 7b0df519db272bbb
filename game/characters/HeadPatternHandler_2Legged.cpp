/*
 * Shows, colours and saves the head pattern. The sprite and the colour can be changed separately,
 * and headpatterColor remembers a base colour that ApplyPatternColor leaves alone.
 */
#include "game/characters/HeadPatternHandler_2Legged.h"

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void HeadPatternHandler_2Legged::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, headPattern); }

void HeadPatternHandler_2Legged::Apply(const std::string& headPatternGuid) {
  ShowOption(headPattern.Get(), headPatternGuid, true);
  // Without a renderer the remembered colour stays and is saved again.
  if (engine::SpriteRenderer* shown = headPattern.Get()) headpatterColor = shown->GetColor();
  Record("headPattern", headPatternGuid);
  Record("color", engine::ColorToHex(headpatterColor));
}

void HeadPatternHandler_2Legged::Apply(const std::string& headPatternGuid, engine::Color color) {
  Apply(headPatternGuid);
  Paint({headPattern.Get()}, color);
  // Replaces the colour that the option has just recorded. With a white renderer and blue passed
  // in, "color" is first white and then blue, while headpatterColor stays white.
  Record("color", engine::ColorToHex(color));
}

void HeadPatternHandler_2Legged::ApplyPatternColor(engine::Color color) {
  Paint({headPattern.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void HeadPatternHandler_2Legged::SetPatternColor(engine::Color color) {
  headpatterColor = color;
  ApplyPatternColor(color);
}

void HeadPatternHandler_2Legged::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  LoadSprite(headPattern.Get(), "headPattern");
  LoadColor({headPattern.Get()}, "color");
}

}  // namespace Core::Entities::Character_2
