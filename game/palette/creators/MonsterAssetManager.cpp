/*
 * Supplies a catalogue whose category list is built on demand from the creature rows and then
 * kept.
 */
#include "game/palette/creators/MonsterAssetManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Common::Scripts::CharacterCreator {

ENGINE_REGISTER_TYPE(MonsterAssetManager, "MonsterAssetManager");

void MonsterAssetManager::VisitFields(engine::FieldVisitor& v) {
  CharacterAssetManagerBase::VisitFields(v);
  VisitCategoryFields(v);
}

std::vector<CatalogueCategory>& MonsterAssetManager::Categories() {
  // An empty list marks the first call; later calls skip this step, so the rows are not appended
  // twice.
  if (categories_.empty()) AppendRows(categories_, [this](auto&&... row) { return Category(row...); });
  return categories_;
}

}  // namespace Common::Scripts::CharacterCreator
