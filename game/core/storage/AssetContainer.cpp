#include "game/core/storage/AssetContainer.h"

#include "engine/core/FieldVisitor.h"

void AssetContainer::VisitFields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("guid", guid);
  v.Field("path", path);
}
