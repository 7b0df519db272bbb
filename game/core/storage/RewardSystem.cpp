/*
 * Answers questions about reward objects and changes their state, going through CatDataManager
 * anew on every call. The queries search the data that Read returns, while RewardObject and
 * ShowObject hand a small change function to UpdateRows, which sends each altered row to the
 * database. Without a CatDataManager, reads see data built from an empty list and writes do
 * nothing.
 */
#include "game/core/storage/RewardSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/database/Database.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "game/core/storage/AssetLoader.h"
#include "game/progression/CatDataManager.h"

namespace Core::Systems {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& guid) {
  return std::find(list.begin(), list.end(), guid) != list.end();
}

::RewardObjectData Read() {
  CatDataManager* keeper = CatDataManager::Instance();
  return keeper ? keeper->RewardObjectData() : ::RewardObjectData({});
}

// Writes back the rows of the GUID that `change` alters, one update per changed row.
template <class Change>
void UpdateRows(const std::string& guid, Change change) {
  CatDataManager* keeper = CatDataManager::Instance();
  engine::database::Database* db = keeper ? keeper->Database() : nullptr;
  if (!db) return;
  // Each row is a copy, so a change counts only once Update has stored it; when `change` returns
  // false the row is not written at all.
  for (auto row : Read().AllRewardObjects) {
    if (row.guid == guid && change(row)) db->Update(row);
  }
}

}  // namespace

bool RewardSystem::IsRewardable(const std::string& guid) const { return Contains(Read().RewardableObjectsGUID, guid); }

bool RewardSystem::IsNotShown(const std::string& guid) const { return Contains(Read().NotShownObjectsGUID, guid); }

bool RewardSystem::ContainsGUID(const std::string& guid) const {
  const auto rows = Read().AllRewardObjects;
  return std::any_of(rows.begin(), rows.end(), [&guid](const auto& row) { return row.guid == guid; });
}

void RewardSystem::RewardObject(const std::string& guid) const {
  UpdateRows(guid, [](auto& row) {
    row.isRewarded = true;
    return true;
  });
}

void RewardSystem::ShowObject(const std::string& guid) const {
  UpdateRows(guid, [](auto& row) {
    // Returning false here keeps the order rewarded before shown: the row is neither altered nor
    // written.
    if (!row.isRewarded) return false;
    row.isShown = true;
    return true;
  });
}

std::vector<std::string> RewardSystem::GetRandomRewardableObjectsGUID(int n) const {
  std::vector<std::string> candidates;
  for (const auto& row : Read().AllRewardObjects)
    if (!row.isRewarded) candidates.push_back(row.guid);
  std::vector<std::string> drawn;
  engine::World* world = engine::World::Current();
  // Each pass moves one row from candidates to drawn, so a row is drawn at most once. With 3
  // candidates and n = 5 the loop stops after 3; an n of 0 or less, or no world, gives an empty
  // list.
  while (static_cast<int>(drawn.size()) < n && !candidates.empty() && world) {
    const int index = world->Rand().Range(0, static_cast<int>(candidates.size()));
    drawn.push_back(candidates[index]);
    candidates.erase(candidates.begin() + index);
  }
  return drawn;
}

engine::Sprite* RewardSystem::GetRewardObjectSprite(const std::string& guid) const {
  if (!IsRewardable(guid)) return nullptr;
  AssetLoader* loader = AssetLoader::Instance();
  engine::Sprite* sprite = nullptr;
  // There is no early exit, so a later row of the same GUID replaces the sprite found before it,
  // even with null.
  for (const auto& row : Read().AllRewardObjects)
    if (row.guid == guid) sprite = loader ? loader->LoadAssetByGUID<engine::Sprite>(row.spinWheelSpriteGUID) : nullptr;
  return sprite;
}

}  // namespace Core::Systems
