/*
 * Puts a sprite on each upper arm, saves both GUIDs and restores them on loading. Texture changes
 * treat the two arms as a pair, so they stay alike.
 */
#include "game/characters/HandsHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void HandsHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, RUHand);
  ENGINE_FIELD(v, LUHand);
}

// Both parameters are strings, so swapped arguments would compile and put each sprite on the wrong
// arm; the right one comes first.
void HandsHandler::Apply(const std::string& rightUpperHandGuid, const std::string& leftUpperHandGuid) {
  ShowOption(RUHand.Get(), rightUpperHandGuid);
  ShowOption(LUHand.Get(), leftUpperHandGuid);
  Record("RUHand", rightUpperHandGuid);
  Record("LUHand", leftUpperHandGuid);
}

void HandsHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  LoadSprite(RUHand.Get(), "RUHand");
  LoadSprite(LUHand.Get(), "LUHand");
}

void HandsHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({RUHand.Get(), LUHand.Get()}, material, texture);
}

void HandsHandler::ChangeSkinTextureToDefault() { SwapToDefault({RUHand.Get(), LUHand.Get()}); }

}  // namespace Core::Entities::Character_2
