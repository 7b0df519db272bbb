#pragma once

#include <string>

#include "engine/database/Database.h"

namespace _Brindlewood::Database {

// The stored high score of one mini-game.
struct MiniGamesScoreTable {
  static constexpr const char* TableName = "MiniGamesScoreTable";

  // Content fields (keys as named):
  std::string name;  // the mini-game's name; primary key
  int score = 0;     // the stored score; the game decides what is a new best; default 0

  void VisitColumns(engine::database::ColumnVisitor& v) {
    v.Column("name", name, engine::database::PrimaryKey | engine::database::Unique);
    v.Column("score", score);
  }
};

}  // namespace _Brindlewood::Database
