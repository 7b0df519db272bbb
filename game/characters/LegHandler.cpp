/*
 * Shows and saves the sprites of a character's two legs. Apply sets both renderers and records
 * both GUIDs; FromJSON reads the same two keys back, so the key texts must match in both.
 */
#include "game/characters/LegHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void LegHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, RightLeg);
  ENGINE_FIELD(v, LeftLeg);
}

void LegHandler::Apply(const std::string& RightLegGuid, const std::string& LeftLegGuid) {
  ShowOption(RightLeg.Get(), RightLegGuid);
  ShowOption(LeftLeg.Get(), LeftLegGuid);
  // The GUID is recorded even when no sprite was found for it or the renderer is absent.
  Record("RightLeg", RightLegGuid);
  Record("LeftLeg", LeftLegGuid);
}

void LegHandler::FromJSON(const nlohmann::json& node) {
  // Runs first because the lines below read customizedData, not the node.
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  LoadSprite(RightLeg.Get(), "RightLeg");
  LoadSprite(LeftLeg.Get(), "LeftLeg");
}

void LegHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({RightLeg.Get(), LeftLeg.Get()}, material, texture);
}

void LegHandler::ChangeSkinTextureToDefault() { SwapToDefault({RightLeg.Get(), LeftLeg.Get()}); }

}  // namespace Core::Entities::Character_2
