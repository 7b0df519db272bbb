/*
 * Ties one renderer, RUHand, to one saved GUID: Apply shows and records it, and FromJSON brings it
 * back. Texture changes go to the same renderer.
 */
#include "game/characters/TwoLegRighthandHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void TwoLegRighthandHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, RUHand); }

void TwoLegRighthandHandler::Apply(const std::string& rightUpperHandGuid) {
  ShowOption(RUHand.Get(), rightUpperHandGuid);
  Record("RUHand", rightUpperHandGuid);
}

void TwoLegRighthandHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Without an object there is no saved GUID to find, and the renderer keeps what it shows.
  if (!customizedData.is_object()) return;
  LoadSprite(RUHand.Get(), "RUHand");
}

void TwoLegRighthandHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({RUHand.Get()}, material, texture);
}

void TwoLegRighthandHandler::ChangeSkinTextureToDefault() { SwapToDefault({RUHand.Get()}); }

}  // namespace Core::Entities::Character_2
