#pragma once

#include <vector>

#include "game/progression/QuestTable.h"

// The quests as read from the store at one moment.
struct QuestsData {
  // How many open quests are offered at once.
  static constexpr size_t QuestsShown = 3;

  std::vector<_Brindlewood::Database::QuestTable> AllQuests;         // every quest, in table order
  std::vector<_Brindlewood::Database::QuestTable> CurrentQuestToDo;  // the first open ones, at most 3

  explicit QuestsData(std::vector<_Brindlewood::Database::QuestTable> all) : AllQuests(std::move(all)) {
    for (const auto& quest : AllQuests) {
      if (CurrentQuestToDo.size() == QuestsShown) break;
      if (!quest.isCompleted) CurrentQuestToDo.push_back(quest);
    }
  }
};
