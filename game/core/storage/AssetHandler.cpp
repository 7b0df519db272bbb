#include "game/core/storage/AssetHandler.h"

#include "engine/core/FieldVisitor.h"

void AssetHandler::VisitFields(engine::FieldVisitor& v) {
  v.Field("type", type);
  v.Field("assetContainers", assetContainers);
}
