/*
 * Hands a record group's label and records to the visitor.
 */
#include "game/core/storage/AssetHandler.h"

#include "engine/core/FieldVisitor.h"

void AssetHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, assetContainers);
}
