/*
 * Drives the single renderer LUHand: a choice is shown and recorded, a restore loads the recorded
 * sprite, and a texture swap can be put on and taken back.
 */
#include "game/characters/TwoLegLefthandHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void TwoLegLefthandHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, LUHand); }

void TwoLegLefthandHandler::Apply(const std::string& leftUpperHandGuid) {
  ShowOption(LUHand.Get(), leftUpperHandGuid);
  // The key must match the one FromJSON loads, or a saved choice would not come back.
  Record("LUHand", leftUpperHandGuid);
}

void TwoLegLefthandHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  LoadSprite(LUHand.Get(), "LUHand");
}

void TwoLegLefthandHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({LUHand.Get()}, material, texture);
}

void TwoLegLefthandHandler::ChangeSkinTextureToDefault() { SwapToDefault({LUHand.Get()}); }

}  // namespace Core::Entities::Character_2
