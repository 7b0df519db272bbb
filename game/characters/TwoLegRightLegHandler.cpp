/*
 * Applies, saves and restores the sprite of one leg renderer, RightLeg, and passes that renderer
 * alone to the texture swap.
 */
#include "game/characters/TwoLegRightLegHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void TwoLegRightLegHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, RightLeg); }

void TwoLegRightLegHandler::Apply(const std::string& RightLegGuid) {
  ShowOption(RightLeg.Get(), RightLegGuid);
  Record("RightLeg", RightLegGuid);
}

void TwoLegRightLegHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // The lookup by key needs an object, so the check sits between the base call, which takes in the
  // node, and the sprite load.
  if (!customizedData.is_object()) return;
  LoadSprite(RightLeg.Get(), "RightLeg");
}

void TwoLegRightLegHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({RightLeg.Get()}, material, texture);
}

void TwoLegRightLegHandler::ChangeSkinTextureToDefault() { SwapToDefault({RightLeg.Get()}); }

}  // namespace Core::Entities::Character_2
