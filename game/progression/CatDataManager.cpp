#include "game/progression/CatDataManager.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "game/progression/HUD.h"

int CatDataManager::Coins() const { return GetWorld().Prefs().GetInt(CoinsKey, 0); }

bool CatDataManager::UpdateCoins(int value, std::function<void()> onSuccess, std::function<void()> onFailure) {
  // Summed in 64 bits so a huge gift or cost cannot wrap the count.
  long long next = static_cast<long long>(Coins()) + value;
  if (next < 0) {
    if (onFailure) onFailure();
    GetWorld().GetLog().Info(fmt::format("Not enough coins, coins count goes to {}", next));
    return false;
  }
  if (next > INT32_MAX) next = INT32_MAX;
  GetWorld().Prefs().SetInt(CoinsKey, static_cast<int>(next));
  GetWorld().Prefs().Save();
  InsertActionPerformed({ActionsPerformedTable{value > 0 ? "earn_coins" : "spend_coins", std::abs(value), {}, {}}});
  if (HUD* hud = HUD::Instance()) hud->RefreshCoins();
  if (onSuccess) onSuccess();
  return true;
}

void CatDataManager::InsertActionPerformed(std::vector<ActionsPerformedTable> rows) {
  for (ActionsPerformedTable& row : rows) {
    if (!row.time) row.time = GetWorld().LocalClock().Format("%m/%d/%Y %H:%M:%S");
    GetWorld().GetLog().Info(fmt::format("{0} added with {1} repetitions on {2} over object {3}", row.actionName,
                                         row.repetition, *row.time, row.target.value_or("")));
  }
}

ENGINE_REGISTER_TYPE(CatDataManager, "CatDataManager");
