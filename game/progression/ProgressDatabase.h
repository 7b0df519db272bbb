#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/database/Database.h"

namespace engine {
class Log;
}

// Finds, builds and repairs the player's progress database file. The shipped database is made from
// its readable source (JSON rows per table) whenever a fresh one is needed; the player's own rows
// (the user row, the performed actions, the scores, and the quests' and reward objects' flags) are
// carried from an older or damaged file into the fresh one in one transaction, so neither an update
// of the app nor a damaged file costs the player what was earned.
class ProgressDatabase {
 public:
  // Raised whenever the tables change shape; a file of another number is rebuilt.
  static constexpr int SchemaVersion = 1;

  // "GameDatabase_" + version + ".bytes".
  static std::string FileName(const std::string& appVersion);

  struct Request {
    std::filesystem::path folder;   // the app's data folder
    std::string appVersion;         // this version
    std::string storedVersion;      // the version the preferences remember ("app_version"), empty when none
    std::string shippedSource;      // the JSON text of the shipped rows
  };
  // The working database, open for use (write-ahead log on); none when even a fresh one cannot be
  // made. `versionStored` tells whether the caller may now remember appVersion.
  static std::unique_ptr<engine::database::Database> Open(const Request& request, engine::Log& log,
                                                          bool& versionStored);

  // Makes a database from the shipped source at `file` (replacing nothing: the file must be new).
  static bool BuildShipped(const std::filesystem::path& file, const std::string& shippedSource, engine::Log& log);
  // Copies the player's rows from `from` into `into`, in one transaction. False when nothing could be
  // read or the writes failed (then `into` is unchanged).
  static bool CarryPlayerRows(const std::filesystem::path& from, engine::database::Database& into, engine::Log& log);
  // Why an existing file cannot be used as it is; empty when it can.
  static std::string Fault(engine::database::Database* db);
};
