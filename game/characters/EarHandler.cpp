/*
 * Shows, saves, reloads and retextures the two ear sprites through the helpers of SkinHandler.
 * Apply records each GUID under the key that FromJSON loads it from, so the key strings in both
 * must stay the same.
 */
#include "game/characters/EarHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void EarHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, rightEar);
  ENGINE_FIELD(v, leftEar);
}

void EarHandler::Apply(const std::string& rightEarGuid, const std::string& leftEarGuid) {
  ShowOption(rightEar.Get(), rightEarGuid);
  ShowOption(leftEar.Get(), leftEarGuid);
  Record("rightEar", rightEarGuid);
  Record("leftEar", leftEarGuid);
}

void EarHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Without a saved object there are no keys to read, and the ears keep their present sprites.
  if (!customizedData.is_object()) return;
  LoadSprite(rightEar.Get(), "rightEar");
  LoadSprite(leftEar.Get(), "leftEar");
}

void EarHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({rightEar.Get(), leftEar.Get()}, material, texture);
}

void EarHandler::ChangeSkinTextureToDefault() { SwapToDefault({rightEar.Get(), leftEar.Get()}); }

}  // namespace Core::Entities::Character_2
