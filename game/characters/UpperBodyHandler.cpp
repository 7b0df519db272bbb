/*
 * Changes the upper body's look through one renderer, either by sprite, which is recorded and
 * restored, or by texture, which is swapped in and out without being recorded here.
 */
#include "game/characters/UpperBodyHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void UpperBodyHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, upperBody); }

void UpperBodyHandler::Apply(const std::string& upperBodyGuid) {
  ShowOption(upperBody.Get(), upperBodyGuid);
  // Written under the key that FromJSON reads, so both have to change together.
  Record("upperBody", upperBodyGuid);
}

void UpperBodyHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  LoadSprite(upperBody.Get(), "upperBody");
}

void UpperBodyHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({upperBody.Get()}, material, texture);
}

void UpperBodyHandler::ChangeSkinTextureToDefault() { SwapToDefault({upperBody.Get()}); }

}  // namespace Core::Entities::Character_2
