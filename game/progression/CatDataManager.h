#pragma once

#include <functional>
#include <vector>

#include "game/core/util/PersistentSingletonComponent.h"
#include "game/progression/ActionsPerformedTable.h"

// The single keeper of player progress. This form keeps the coin count (in the preferences under
// "Coins") and the log of performed actions.
class CatDataManager : public Orvel::GameUtils::PersistentSingletonComponent<CatDataManager> {
 public:
  static constexpr const char* CoinsKey = "Coins";

  int Coins() const;
  // Adds the value (negative: spends). Falling below zero is refused: the failure action runs, the
  // line "Not enough coins, coins count goes to <n>" is logged and the answer is false. Otherwise the
  // coins are stored, "earn_coins" or "spend_coins" is recorded with the absolute value as the
  // repetition count, the HUD is refreshed, the success action runs and the answer is true.
  bool UpdateCoins(int value, std::function<void()> onSuccess = {}, std::function<void()> onFailure = {});
  // Records each row, logging "<action> added with <n> repetitions on <time> over object <target>".
  void InsertActionPerformed(std::vector<ActionsPerformedTable> rows);
};
