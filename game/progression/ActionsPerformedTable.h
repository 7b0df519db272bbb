#pragma once

#include <optional>
#include <string>

#include "engine/database/Database.h"

namespace _Brindlewood::Database {

// One recorded player action: what the player did, how many units it counts, when and on what.
struct ActionsPerformedTable {
  static constexpr const char* TableName = "ActionsPerformedTable";

  // Content fields (keys as named):
  int action_id = 0;                         // numbered by the database; 0 before the insert
  std::string dt_time;                       // "MM/DD/YYYY HH:MM:SS" local time; empty: stamped when recorded
  std::optional<std::string> performed_on;   // the action's target; none when it has none
  std::string action_name;                   // "earn_coins", "spend_coins", "play_mini_game", "feed" ...
  int repetition = 1;                        // units the row counts (coins for coin rows); default 1

  ActionsPerformedTable() = default;
  ActionsPerformedTable(std::string action, int count, std::optional<std::string> time = std::nullopt,
                        std::optional<std::string> target = std::nullopt)
      : dt_time(time.value_or("")), performed_on(std::move(target)), action_name(std::move(action)), repetition(count) {}

  void VisitColumns(engine::database::ColumnVisitor& v) {
    v.Column("action_id", action_id, engine::database::PrimaryKey | engine::database::AutoIncrement);
    v.Column("dt_time", dt_time);
    v.Column("performed_on", performed_on);
    v.Column("action_name", action_name);
    v.Column("repetition", repetition);
  }
};

}  // namespace _Brindlewood::Database
