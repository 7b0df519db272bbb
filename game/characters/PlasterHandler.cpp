/*
 * Swaps the anchor's own sprite for the worn plaster and shows the rig's extra plaster objects
 * with it. Removal hides those extras and notifies the plaster before the shared removal runs.
 */
#include "game/characters/PlasterHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void PlasterHandler::VisitFields(engine::FieldVisitor& v) {
  v.Field("plasterWear", anchor);
  ENGINE_FIELD(v, plasterSprite);
}

void PlasterHandler::BeforeAttach(Core::Entities::IOSimple*) {
  if (engine::SpriteRenderer* at = anchor.Get()) at->SetSprite(nullptr);
}

void PlasterHandler::AfterAttach(Core::Entities::IOSimple* item) {
  item->SetLocalScaleLerped({1, 1, 1});
  for (auto& extra : plasterSprite) {
    if (!extra) continue;
    if (auto* renderer = extra->GetComponent<engine::SpriteRenderer>()) {
      // Only the alpha is set to 1; the renderer's red, green and blue stay as they were.
      engine::Color color = renderer->GetColor();
      color.a = 1;
      renderer->SetColor(color);
    }
    // Outside the renderer test, so an extra without a SpriteRenderer is shown too.
    extra->SetActive(true);
  }
}

void PlasterHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item) item->SetLocalScaleLerped({1, 1, 1});
  for (auto& extra : plasterSprite)
    if (extra) extra->SetActive(false);
  if (auto* plaster = dynamic_cast<Wearable::IOPlasterBandage*>(item)) plaster->OnRemoved();
  WearableHandler::OnRemoveExternally(item);
}

}  // namespace Core::Entities::Character_2
