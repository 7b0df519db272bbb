#pragma once

#include <optional>
#include <string>

#include "engine/database/Database.h"

namespace _Brindlewood::Database {

// One daily quest, in the order the quests are offered.
struct QuestTable {
  static constexpr const char* TableName = "QuestTable";
  // The action name of a quest that counts the player's level instead of recorded actions.
  static constexpr const char* ReachLevel = "reach_level";

  // Content fields (keys as named):
  int action_id = 0;                         // the quest's key; numbered by the database when 0
  std::string action_name;                   // the recorded action the quest counts, or "reach_level"
  std::optional<std::string> to_perform_on;  // the target counted actions must name ("" also counts none); none counts nothing
  int repetitions = 1;                       // units that complete the quest (for "reach_level" the level); default 1
  std::string display;                       // the quest's text as shown
  bool isCompleted = false;                  // set when the quest's reward is claimed; default false
  std::optional<std::string> rewardObject;   // unique; the object the quest was meant to give

  void VisitColumns(engine::database::ColumnVisitor& v) {
    v.Column("action_id", action_id, engine::database::PrimaryKey | engine::database::AutoIncrement);
    v.Column("action_name", action_name);
    v.Column("to_perform_on", to_perform_on);
    v.Column("repetitions", repetitions);
    v.Column("display", display);
    v.Column("isCompleted", isCompleted);
    v.Column("rewardObject", rewardObject, engine::database::Unique);
  }
  // "action_id: <id> , to_perform_on: <target> , repetitions: <n>", for the log.
  std::string ToString() const;
};

}  // namespace _Brindlewood::Database
