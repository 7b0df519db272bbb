#include "game/progression/GameSceneDataAsset.h"

#include "engine/core/TypeRegistry.h"

void GameSceneDataAsset::VisitFields(engine::FieldVisitor& v) {
  v.Field("homeSceneName", homeSceneName);
  v.Field("preselectionSceneName", preselectionSceneName);
  v.Field("lastVisitIsland", lastVisitIsland);
  v.Field("scenesData", scenesData);
}

ENGINE_REGISTER_TYPE(GameSceneDataAsset, "GameSceneDataAsset");
