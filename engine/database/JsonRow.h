#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/database/Database.h"

namespace engine {
class Log;
}

namespace engine::database {

// Fills the columns of a row from a JSON object keyed by column name. A missing key keeps the row
// class's default; a value of the wrong type is logged with `where` and keeps it too.
void ReadJsonColumns(const nlohmann::json& object, const Database::VisitFn& row, Log& log, std::string_view where);

template <RowClass R>
R RowFromJson(const nlohmann::json& object, Log& log, std::string_view where) {
  R row;
  ReadJsonColumns(object, [&row](ColumnVisitor& v) { row.VisitColumns(v); }, log, where);
  return row;
}

}  // namespace engine::database
