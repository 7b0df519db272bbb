/*
 * Exposes the scene catalogue's fields to visitors and registers the asset type by name.
 */
#include "game/progression/GameSceneDataAsset.h"

#include "engine/core/TypeRegistry.h"

void GameSceneDataAsset::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, homeSceneName);
  ENGINE_FIELD(v, preselectionSceneName);
  ENGINE_FIELD(v, lastVisitIsland);
  ENGINE_FIELD(v, scenesData);
}

ENGINE_REGISTER_TYPE(GameSceneDataAsset, "GameSceneDataAsset");
