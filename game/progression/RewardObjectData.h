#pragma once

#include <string>
#include <vector>

#include "game/progression/RewardObjectTable.h"

// The reward objects as read from the store at one moment.
struct RewardObjectData {
  std::vector<_Brindlewood::Database::RewardObjectTable> AllRewardObjects;  // every row, in table order
  std::vector<std::string> RewardableObjectsGUID;  // rows not yet rewarded
  std::vector<std::string> NotShownObjectsGUID;    // rows rewarded and not yet shown

  explicit RewardObjectData(std::vector<_Brindlewood::Database::RewardObjectTable> all)
      : AllRewardObjects(std::move(all)) {
    for (const auto& row : AllRewardObjects) {
      if (!row.isRewarded)
        RewardableObjectsGUID.push_back(row.guid);
      else if (!row.isShown)
        NotShownObjectsGUID.push_back(row.guid);
    }
  }
};
