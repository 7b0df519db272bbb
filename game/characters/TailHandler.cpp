/*
 * Puts a chosen tail sprite on one renderer, records its GUID and restores it from saved data.
 * Apply records under "tail" and FromJSON loads by the same key, so a renamed key must change in
 * both.
 */
#include "game/characters/TailHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void TailHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, tail); }

void TailHandler::Apply(const std::string& tailMeshGuid) {
  ShowOption(tail.Get(), tailMeshGuid);
  Record("tail", tailMeshGuid);
}

void TailHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Data that is not an object has no "tail" to look up, so the renderer is left alone.
  if (!customizedData.is_object()) return;
  LoadSprite(tail.Get(), "tail");
}

void TailHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({tail.Get()}, material, texture);
}

void TailHandler::ChangeSkinTextureToDefault() { SwapToDefault({tail.Get()}); }

}  // namespace Core::Entities::Character_2
