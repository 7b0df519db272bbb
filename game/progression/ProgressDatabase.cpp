#include "game/progression/ProgressDatabase.h"

#include <optional>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/database/JsonRow.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/progression/ActionsPerformedTable.h"
#include "game/progression/MiniGamesScoreTable.h"
#include "game/progression/QuestTable.h"
#include "game/progression/RewardObjectTable.h"
#include "game/progression/UserTable.h"

namespace fs = std::filesystem;
using engine::database::Database;
using namespace _Brindlewood::Database;

namespace {

// The companions SQLite keeps beside a database in write-ahead mode; they belong to their file.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

void RemoveCompanions(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : kCompanions) fs::remove(WithSuffix(file, suffix), ec);
}

void RemoveWithCompanions(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  RemoveCompanions(file);
}

// Moves a database and its companions to `to`; false (logged) when the main file could not move.
bool MoveWithCompanions(const fs::path& from, const fs::path& to, engine::Log& log) {
  std::error_code ec;
  for (const char* suffix : kCompanions) {
    if (fs::exists(WithSuffix(from, suffix), ec)) fs::rename(WithSuffix(from, suffix), WithSuffix(to, suffix), ec);
  }
  fs::rename(from, to, ec);
  if (ec) log.Error(fmt::format("Cannot move {} to {}: {}", from.string(), to.string(), ec.message()));
  return !ec;
}

// The first free "<file><tag>", "<file><tag>.2", ... beside `file`.
fs::path FreeAsideName(const fs::path& file, const char* tag = ".corrupt") {
  fs::path base = WithSuffix(file, tag);
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path candidate = engine::FileSystem::NumberedName(base, n);
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

template <class R>
bool InsertSourceRows(Database& db, const nlohmann::json& source, engine::Log& log) {
  auto it = source.find(R::TableName);
  if (it == source.end()) return true;
  if (!it->is_array()) {
    log.Warning(fmt::format("Shipped progress rows: '{}' should be a list of rows; skipped", R::TableName));
    return true;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const std::string where = fmt::format("Shipped progress rows: {}[{}]", R::TableName, i);
    if (!(*it)[i].is_object()) {
      log.Warning(where + ": a row should be an object; skipped");
      continue;
    }
    R row = engine::database::RowFromJson<R>((*it)[i], log, where);
    if (!db.Insert(row)) log.Warning(where + ": not stored (" + db.LastError() + ")");
  }
  return true;
}

bool CreateSchema(Database& db) {
  return db.CreateTable<UserTable>() && db.CreateTable<QuestTable>() && db.CreateTable<RewardObjectTable>() &&
         db.CreateTable<ActionsPerformedTable>() && db.CreateTable<MiniGamesScoreTable>() &&
         // The quest counts sum the repetitions of one name and target: the index alone answers them.
         db.Execute("CREATE INDEX IF NOT EXISTS \"ActionsPerformedTable_action\" ON \"ActionsPerformedTable\" "
                    "(\"action_name\", \"performed_on\", \"repetition\")") &&
         db.SetUserVersion(ProgressDatabase::SchemaVersion);
}

// Moves `file` beside itself under the first free "<file><tag>[.N]", logged; false when it could not.
bool SetAside(const fs::path& file, const char* tag, engine::Log& log, const std::string& why = {}) {
  const fs::path aside = FreeAsideName(file, tag);
  log.Warning(fmt::format("Progress database {}{} set aside as {}", file.filename().string(),
                          why.empty() ? " is" : why + ";", aside.filename().string()));
  return MoveWithCompanions(file, aside, log);
}

// Builds a fresh shipped database at `fresh` and carries the rows of `source` (when given) into it.
// False when no database could be made; `carried` tells whether the rows came.
bool BuildFresh(const fs::path& fresh, const std::optional<fs::path>& source, const std::string& shipped,
                engine::Log& log, bool& carried) {
  carried = false;
  RemoveWithCompanions(fresh);
  if (!ProgressDatabase::BuildShipped(fresh, shipped, log)) {
    RemoveWithCompanions(fresh);
    return false;
  }
  if (source) {
    std::unique_ptr<Database> db = Database::Open(fresh, Database::Mode::ReadWrite, log);
    carried = db && ProgressDatabase::CarryPlayerRows(*source, *db, log);
  }
  return true;
}

// Renames `fresh` to `working`, which no longer exists; false (logged, `fresh` removed) when it fails.
bool PutInPlace(const fs::path& fresh, const fs::path& working, engine::Log& log) {
  // The old file's companions must not be read as the new file's.
  RemoveCompanions(working);
  std::error_code ec;
  fs::rename(fresh, working, ec);
  if (!ec) return true;
  log.Error(fmt::format("Cannot put the new progress database in place: {}", ec.message()));
  RemoveWithCompanions(fresh);
  return false;
}

// Builds a fresh shipped database and carries the rows of `source` (when given) into it, then puts
// it in the place of `working`. A damaged file still there (it could not be moved) is kept beside,
// never overwritten. False when no database could be made there.
bool Rebuild(const fs::path& working, const std::optional<fs::path>& source, const std::string& shipped,
             engine::Log& log, bool& carried) {
  const fs::path fresh = WithSuffix(working, ".new");
  if (!BuildFresh(fresh, source, shipped, log, carried)) return false;
  std::error_code ec;
  if (fs::exists(working, ec)) SetAside(working, ".corrupt", log);
  return PutInPlace(fresh, working, log);
}

// The previous version's file holds the player's progress: carried into a fresh file of this
// version. One that cannot be read is set aside once (kept, numbered) and the current file, when
// there is one, stays as it is. False when no database could be made.
bool CarryForward(const fs::path& previous, const fs::path& working, const std::string& shipped, engine::Log& log) {
  const fs::path fresh = WithSuffix(working, ".carry");
  bool carried = false;
  if (!BuildFresh(fresh, previous, shipped, log, carried)) return false;
  std::error_code ec;
  if (!carried) {
    RemoveWithCompanions(fresh);
    SetAside(previous, ".corrupt", log, " cannot be read");
    return true;
  }
  // Rows this version already recorded are kept beside, never overwritten.
  if (fs::exists(working, ec) && !SetAside(working, ".old", log)) {
    RemoveWithCompanions(fresh);
    return true;
  }
  return PutInPlace(fresh, working, log);
}

}  // namespace

std::string ProgressDatabase::FileName(const std::string& appVersion) { return "GameDatabase_" + appVersion + ".bytes"; }

bool ProgressDatabase::BuildShipped(const fs::path& file, const std::string& shippedSource, engine::Log& log) {
  nlohmann::json source = nlohmann::json::parse(shippedSource, nullptr, false);
  if (source.is_discarded() || !source.is_object()) {
    log.Error("Shipped progress rows are not a JSON object; the database starts with a bare player row");
    source = nlohmann::json::object();
  }
  std::unique_ptr<Database> db = Database::Open(file, Database::Mode::ReadWrite, log);
  if (!db) return false;
  Database::Transaction t(*db);
  if (!CreateSchema(*db)) return false;
  InsertSourceRows<UserTable>(*db, source, log);
  InsertSourceRows<QuestTable>(*db, source, log);
  InsertSourceRows<RewardObjectTable>(*db, source, log);
  InsertSourceRows<MiniGamesScoreTable>(*db, source, log);
  if (db->Query<UserTable>().empty()) {
    UserTable player;
    player.name = "Player";
    db->Insert(player);
  }
  return t.Commit();
}

std::string ProgressDatabase::Fault(Database* db) {
  if (!db) return "it cannot be opened";
  if (!db->IsIntact()) return "it is damaged";
  if (db->UserVersion() != SchemaVersion) return fmt::format("its tables are of version {}", db->UserVersion());
  for (const char* table : {UserTable::TableName, QuestTable::TableName, RewardObjectTable::TableName,
                            ActionsPerformedTable::TableName, MiniGamesScoreTable::TableName}) {
    if (!db->HasTable(table)) return fmt::format("it has no {}", table);
  }
  if (!db->QueryInt("SELECT count(*) FROM \"UserTable\"").value_or(0)) return "it has no player row";
  return {};
}

bool ProgressDatabase::CarryPlayerRows(const fs::path& from, Database& into, engine::Log& log) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return false;
  // Read-write, so that a write-ahead log left beside the file is read with it.
  std::unique_ptr<Database> old = Database::Open(from, Database::Mode::ReadWrite, log);
  if (!old) return false;
  // Each table is read on its own: a damaged or older file gives what it still holds.
  const std::vector<UserTable> users = old->HasTable(UserTable::TableName) ? old->Query<UserTable>() : std::vector<UserTable>{};
  const auto actions = old->HasTable(ActionsPerformedTable::TableName) ? old->Query<ActionsPerformedTable>()
                                                                       : std::vector<ActionsPerformedTable>{};
  const auto scores = old->HasTable(MiniGamesScoreTable::TableName) ? old->Query<MiniGamesScoreTable>()
                                                                    : std::vector<MiniGamesScoreTable>{};
  const auto quests = old->HasTable(QuestTable::TableName) ? old->Query<QuestTable>() : std::vector<QuestTable>{};
  const auto rewards = old->HasTable(RewardObjectTable::TableName) ? old->Query<RewardObjectTable>()
                                                                   : std::vector<RewardObjectTable>{};
  old.reset();

  Database::Transaction t(into);
  if (!users.empty()) {
    std::vector<UserTable> fresh = into.Query<UserTable>();
    if (fresh.empty()) {
      UserTable player = users.front();
      into.Insert(player);
    } else {
      fresh.front().experience = users.front().experience;
      fresh.front().coins = std::max(0, users.front().coins);
      into.Update(fresh.front());
    }
  }
  for (ActionsPerformedTable row : actions) into.Insert(row);
  for (const MiniGamesScoreTable& row : scores) {
    MiniGamesScoreTable copy = row;
    if (!into.Update(copy)) into.Insert(copy);
  }
  int questsKept = 0;
  for (QuestTable& quest : into.Query<QuestTable>()) {
    for (const QuestTable& before : quests) {
      if (before.action_id != quest.action_id || before.isCompleted == quest.isCompleted) continue;
      quest.isCompleted = before.isCompleted;
      into.Update(quest);
      ++questsKept;
    }
  }
  for (RewardObjectTable& reward : into.Query<RewardObjectTable>()) {
    for (const RewardObjectTable& before : rewards) {
      if (before.guid != reward.guid) continue;
      reward.isRewarded = before.isRewarded;
      reward.isShown = before.isShown;
      into.Update(reward);
    }
  }
  if (!t.Commit()) {
    log.Error(fmt::format("The player's progress could not be carried from {}", from.filename().string()));
    return false;
  }
  log.Info(fmt::format("Carried from {}: player {}, {} actions, {} scores, {} quest states, {} reward objects",
                       from.filename().string(), users.empty() ? "none" : users.front().ToString(), actions.size(),
                       scores.size(), questsKept, rewards.size()));
  return true;
}

std::unique_ptr<Database> ProgressDatabase::Open(const Request& request, engine::Log& log, bool& versionStored) {
  versionStored = false;
  const fs::path working = request.folder / FileName(request.appVersion);
  std::error_code ec;
  fs::create_directories(request.folder, ec);

  if (request.storedVersion != request.appVersion) {
    log.Info("App version NOT matched");
    const fs::path previous = request.folder / FileName(request.storedVersion);
    if (!request.storedVersion.empty() && previous != working && fs::exists(previous, ec) &&
        !CarryForward(previous, working, request.shippedSource, log))
      return nullptr;
  } else {
    log.Info("App version MATCHED");
  }

  // A file of this version's name (this version's own, or one left by an earlier install of it)
  // is used as it stands; a damaged one is set aside and what it still holds recovered.
  bool carried = false;
  if (!fs::exists(working, ec)) {
    if (!Rebuild(working, std::nullopt, request.shippedSource, log, carried)) return nullptr;
  } else {
    std::string fault;
    {
      std::unique_ptr<Database> probe = Database::Open(working, Database::Mode::ReadWrite, log);
      fault = Fault(probe.get());
    }
    if (!fault.empty()) {
      const fs::path aside = FreeAsideName(working);
      log.Warning(fmt::format("Progress database {}: {}; set aside as {}", working.filename().string(), fault,
                              aside.filename().string()));
      // When it cannot be moved it is read where it is.
      const std::optional<fs::path> source = MoveWithCompanions(working, aside, log) ? aside : working;
      if (!Rebuild(working, source, request.shippedSource, log, carried)) return nullptr;
      log.Info(carried ? "The player's progress was recovered from the set-aside file"
                       : "Nothing could be recovered; the player starts from the shipped database");
    }
  }
  versionStored = true;

  std::unique_ptr<Database> db = Database::Open(working, Database::Mode::ReadWrite, log);
  if (db) db->UseWriteAheadLog();
  return db;
}
