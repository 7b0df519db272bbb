/*
 * Shows the chosen sprite on the left leg's renderer and records its GUID, which FromJSON later
 * uses to show it again. The texture swap and its undoing act on that same single renderer.
 */
#include "game/characters/TwoLegLeftLegHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void TwoLegLeftLegHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, LeftLeg); }

void TwoLegLeftLegHandler::Apply(const std::string& LeftLegGuid) {
  ShowOption(LeftLeg.Get(), LeftLegGuid);
  Record("LeftLeg", LeftLegGuid);
}

void TwoLegLeftLegHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Saved data of another kind, such as null, ends the restore before the renderer is touched.
  if (!customizedData.is_object()) return;
  LoadSprite(LeftLeg.Get(), "LeftLeg");
}

void TwoLegLeftLegHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({LeftLeg.Get()}, material, texture);
}

void TwoLegLeftLegHandler::ChangeSkinTextureToDefault() { SwapToDefault({LeftLeg.Get()}); }

}  // namespace Core::Entities::Character_2
