#pragma once

#include <string>
#include <utility>

#include "game/progression/UserTable.h"

// The player as read from the store at one moment: copies of the row's values, the row itself (to
// save a change) and the level rule. Going from level k to k + 1 costs 70 x k experience.
class UserStatistics {
 public:
  static constexpr int LevelDifference = 70;
  // The level the player was last seen at; a higher computed level is a level-up.
  static inline int Lastlevel = 1;

  std::string Name;
  int Experience = 0;
  int Coins = 0;
  std::string LastSave;  // the row's date text as stored
  _Brindlewood::Database::UserTable UserTable;

  UserStatistics() = default;
  explicit UserStatistics(const _Brindlewood::Database::UserTable& row);

  // (level, fraction of the current level's step earned), computed in single precision.
  static std::pair<int, float> LevelAndProgress(int experience);
  // Logs "lastLevel: a ;; userLevel: b" when not initialising and the baseline lies below the level.
  std::pair<int, float> GetUserLevelAndProgress(bool initialising) const;
  int UserLevel() const { return GetUserLevelAndProgress(false).first; }
  float UserProgress() const { return GetUserLevelAndProgress(false).second; }
  // Sets the baseline to the current level.
  void InitLastLevel() const;
};
