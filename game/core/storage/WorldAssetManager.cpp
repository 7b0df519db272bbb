/*
 * Gathers the records of five groups and answers lookups by GUID, name or path with a record's
 * path. RebuildIndex fills one map per field from AllAssetContainers, whose order decides which of
 * several equal values wins. FindPath picks the map and rebuilds all three first if the record
 * count has changed.
 */
#include "game/core/storage/WorldAssetManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(WorldAssetManager, "WorldAssetManager");

void WorldAssetManager::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, worldAssetManagers);
  ENGINE_FIELD(v, preBuildForExports);
  ENGINE_FIELD(v, sceneHandler);
  ENGINE_FIELD(v, templateHandler);
  ENGINE_FIELD(v, spriteHandler);
  ENGINE_FIELD(v, soundHandler);
  ENGINE_FIELD(v, miscHandler);
}

// The pointers lead into the groups' own lists, so they hold only until those lists change.
std::vector<const AssetContainer*> WorldAssetManager::AllAssetContainers() const {
  std::vector<const AssetContainer*> out;
  out.reserve(RecordCount());
  for (const AssetHandler* group : {static_cast<const AssetHandler*>(&templateHandler), &sceneHandler,
                                    &spriteHandler, &soundHandler, &miscHandler})
    for (const auto& record : group->assetContainers) out.push_back(&record);
  return out;
}

size_t WorldAssetManager::RecordCount() const {
  return templateHandler.assetContainers.size() + sceneHandler.assetContainers.size() +
         spriteHandler.assetContainers.size() + soundHandler.assetContainers.size() +
         miscHandler.assetContainers.size();
}

void WorldAssetManager::RebuildIndex() const {
  byGuid_.clear();
  byName_.clear();
  byPath_.clear();
  // try_emplace keeps the first record of a value: the first match in lookup order wins.
  for (const AssetContainer* record : AllAssetContainers()) {
    // Empty values are left out, so a record lacking one field can still be found by the others.
    if (!record->guid.empty()) byGuid_.try_emplace(record->guid, record->path);
    if (!record->name.empty()) byName_.try_emplace(record->name, record->path);
    if (!record->path.empty()) byPath_.try_emplace(record->path, record->path);
  }
  indexedCount_ = RecordCount();
}

const std::string* WorldAssetManager::FindPath(std::string_view value, std::string_view attributeName) const {
  const Index* index = attributeName == "guid"   ? &byGuid_
                       : attributeName == "name" ? &byName_
                       : attributeName == "path" ? &byPath_
                                                 : nullptr;
  if (!index || value.empty()) return nullptr;
  // The starting count of -1 forces a build on first use. Replacing one record by another leaves
  // the count equal and goes unnoticed.
  if (indexedCount_ != RecordCount()) RebuildIndex();
  auto it = index->find(value);
  // The result points into the index and becomes invalid at the next rebuild.
  return it == index->end() ? nullptr : &it->second;
}
