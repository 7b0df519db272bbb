/*
 * Reads an entry's three content fields and later ties it to its tile; a null tile clears both
 * run-time references.
 */
#include "game/progression/GamesTab.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

void GamesTab::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, gameName);
  ENGINE_FIELD(v, sceneName);
  ENGINE_FIELD(v, displaySprite);
}

void GamesTab::SetSelf(engine::SceneObject* tile) {
  Self = tile;
  imageComponent = tile ? tile->GetComponentInChildren<engine::Image>(true) : nullptr;
}
