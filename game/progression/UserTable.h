#pragma once

#include <string>

#include "engine/database/Database.h"

namespace _Brindlewood::Database {

// The player: the store keeps exactly one row and always reads the first.
struct UserTable {
  static constexpr const char* TableName = "UserTable";

  // Content fields (keys as named):
  std::string name;       // the player's name; primary key
  int experience = 0;     // experience points in total; default 0
  int coins = 0;          // the coin balance, never below 0; default 0
  std::string last_save;  // the shipped date text; nothing changes it

  void VisitColumns(engine::database::ColumnVisitor& v) {
    v.Column("name", name, engine::database::PrimaryKey);
    v.Column("experience", experience);
    v.Column("coins", coins);
    v.Column("last_save", last_save);
  }
  // "Name: <name> , Experience: <n> , Coins: <n> , Last Save: <text>", for the log.
  std::string ToString() const;
};

}  // namespace _Brindlewood::Database
