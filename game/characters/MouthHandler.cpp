/*
 * Keeps a chosen mouth sprite showing although animation may replace it. Apply and FromJSON set
 * appliedSprite, and UpdateMouth copies it back to the renderer.
 */
#include "game/characters/MouthHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void MouthHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, mouth); }

void MouthHandler::Apply(const std::string& mouthGuid) {
  // An unresolved GUID clears both the applied sprite and the renderer, and UpdateMouth then
  // leaves the animation's sprite alone.
  appliedSprite.Reset(SpriteOf(mouthGuid));
  if (engine::SpriteRenderer* renderer = mouth.Get()) renderer->SetSprite(appliedSprite.Get());
  Record("mouth", mouthGuid);
}

void MouthHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  appliedSprite.Reset(SavedSprite(customizedData, "mouth"));
  // Here an unresolved sprite leaves the renderer as it was.
  if (engine::SpriteRenderer* renderer = mouth.Get(); renderer && appliedSprite) renderer->SetSprite(appliedSprite.Get());
}

void MouthHandler::UpdateMouth() {
  engine::SpriteRenderer* renderer = mouth.Get();
  if (renderer && appliedSprite) renderer->sprite = appliedSprite;
}

}  // namespace Core::Entities::Character_2
