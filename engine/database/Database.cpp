/*
 * Maps row classes to one SQLite connection. A row class declares its columns once through a
 * ColumnVisitor, and the visitors here turn that declaration into a column list, into values to
 * bind, or into fields to fill. They match columns by the order of the Column calls, so a
 * VisitColumns must report the same columns in the same order each time. Statements are cached by
 * their text and shared between calls. Errors thrown by a statement pass through Fail, which also
 * dooms an open transaction, and nested Transaction objects share one depth counter and one
 * failure flag.
 */
#include "engine/database/Database.h"

#include <algorithm>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine::database {

namespace {

// How long a write waits for another connection's lock before it fails as busy.
constexpr int kBusyTimeoutMs = 100;

// Lists the columns a row class declares, with their SQL types and the defaults of a new row.
class SchemaReader : public ColumnVisitor {
 public:
  // What one Column call declared. def is the field's value in the prototype row; an empty
  // optional leaves it as monostate, which CreateTableFor takes as "no DEFAULT clause".
  struct Col {
    std::string name;
    const char* type;
    unsigned flags;
    Value def;
  };
  std::vector<Col> cols;

  void Column(std::string_view name, int& value, unsigned flags) override {
    cols.push_back({std::string(name), "INTEGER", flags, int64_t{value}});
  }
  void Column(std::string_view name, bool& value, unsigned flags) override {
    cols.push_back({std::string(name), "INTEGER", flags, int64_t{value ? 1 : 0}});
  }
  void Column(std::string_view name, std::string& value, unsigned flags) override {
    cols.push_back({std::string(name), "TEXT", flags, value});
  }
  void Column(std::string_view name, std::optional<std::string>& value, unsigned flags) override {
    cols.push_back({std::string(name), "TEXT", flags, value ? Value(*value) : Value()});
  }
};

// Collects a row's values in column order.
class ValueReader : public ColumnVisitor {
 public:
  // Parallel lists: entry i of each describes the same column, which holds because Add fills all
  // three together.
  std::vector<std::string> names;
  std::vector<Value> values;
  std::vector<unsigned> flags;

  void Column(std::string_view name, int& value, unsigned f) override { Add(name, int64_t{value}, f); }
  void Column(std::string_view name, bool& value, unsigned f) override { Add(name, int64_t{value ? 1 : 0}, f); }
  void Column(std::string_view name, std::string& value, unsigned f) override { Add(name, value, f); }
  void Column(std::string_view name, std::optional<std::string>& value, unsigned f) override {
    Add(name, value ? Value(*value) : Value(), f);
  }

 private:
  void Add(std::string_view name, Value v, unsigned f) {
    names.emplace_back(name);
    values.push_back(std::move(v));
    flags.push_back(f);
  }
};

// Writes a freshly numbered key into the row's autoincrement column.
class KeyWriter : public ColumnVisitor {
 public:
  explicit KeyWriter(int64_t key) : key_(key) {}
  void Column(std::string_view, int& value, unsigned f) override {
    if (f & AutoIncrement) value = static_cast<int>(key_);
  }
  void Column(std::string_view, bool&, unsigned) override {}
  void Column(std::string_view, std::string&, unsigned) override {}
  void Column(std::string_view, std::optional<std::string>&, unsigned) override {}

 private:
  int64_t key_;
};

// Fills a row from the current result row; columns the table lacks are skipped.
class RowWriter : public ColumnVisitor {
 public:
  // index has one entry per declared column: its position in the SELECT list, or -1 when the table
  // lacks it. Both arguments are kept by reference and must outlive the writer.
  RowWriter(SQLite::Statement& st, const std::vector<int>& index) : st_(st), index_(index) {}
  void Column(std::string_view, int& value, unsigned) override {
    // Next() runs before the tests, so the position moves on even for a missing or NULL column;
    // otherwise each later field would read its neighbour's value. NULL keeps the default, as an
    // int cannot express it.
    if (int i = Next(); i >= 0 && !st_.getColumn(i).isNull()) value = static_cast<int>(st_.getColumn(i).getInt64());
  }
  void Column(std::string_view, bool& value, unsigned) override {
    if (int i = Next(); i >= 0 && !st_.getColumn(i).isNull()) value = st_.getColumn(i).getInt64() != 0;
  }
  void Column(std::string_view, std::string& value, unsigned) override {
    if (int i = Next(); i >= 0 && !st_.getColumn(i).isNull()) value = st_.getColumn(i).getString();
  }
  void Column(std::string_view, std::optional<std::string>& value, unsigned) override {
    // Here NULL is a value of its own and empties the field, while a missing column still keeps
    // the default.
    if (int i = Next(); i >= 0) {
      if (st_.getColumn(i).isNull())
        value.reset();
      else
        value = st_.getColumn(i).getString();
    }
  }

 private:
  // Counts Column calls, so a writer serves one pass over one row; a second pass would run past
  // the end of index_.
  int Next() { return index_[position_++]; }
  SQLite::Statement& st_;
  const std::vector<int>& index_;
  size_t position_ = 0;
};

// Spells a value as SQL text for a DEFAULT clause, where no placeholder can stand. The text it's
// becomes 'it''s'.
std::string Literal(const Value& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&v)) {
    // Only defaults written in row classes reach here; quotes are doubled all the same.
    std::string out = "'";
    for (char c : *s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  }
  return "NULL";
}

// SQLite numbers placeholders from 1, so params[0] goes to placeholder 1. A monostate binds NULL.
void Bind(SQLite::Statement& st, const std::vector<Value>& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    if (const auto* n = std::get_if<int64_t>(&params[i]))
      st.bind(at, *n);
    else if (const auto* s = std::get_if<std::string>(&params[i]))
      st.bind(at, *s);
    else
      st.bind(at);
  }
}

}  // namespace

struct Database::Impl {
  explicit Impl(SQLite::Database d) : db(std::move(d)) {}
  SQLite::Database db;
  // Statements are prepared once per text and reset between uses.
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements;
  // Column names by table, filled by TableColumns. Schema changes must go through Execute, which
  // empties this cache; Run would leave an old list in it.
  std::unordered_map<std::string, std::vector<std::string>> columns;

  // The reference holds until Forget. Equal SQL text shares one statement, so running the same
  // text again while its rows are still being stepped through would restart it.
  SQLite::Statement& Prepare(std::string_view sql) {
    auto it = statements.find(std::string(sql));
    if (it == statements.end())
      it = statements.emplace(std::string(sql), std::make_unique<SQLite::Statement>(db, std::string(sql))).first;
    SQLite::Statement& st = *it->second;
    // The last use may have stopped on a row or an error. tryReset returns such an old error as a
    // code instead of throwing it into the new call, and clearing the bindings keeps the old
    // values out.
    st.tryReset();
    st.clearBindings();
    return st;
  }
  void Forget() {
    statements.clear();
    columns.clear();
  }
};

Database::Database(std::filesystem::path file, Log& log, std::unique_ptr<Impl> impl)
    : file_(std::move(file)), log_(log), impl_(std::move(impl)) {}

Database::~Database() {
  // Statements first: a connection closes only once its statements are finalised.
  if (impl_) impl_->statements.clear();
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, Mode mode, Log& log) {
  const int flags = mode == Mode::ReadOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
  try {
    // The connection opens in this constructor and throws on failure, for example when a read-only
    // open finds no file.
    auto impl = std::make_unique<Impl>(SQLite::Database(file.string(), flags, kBusyTimeoutMs));
    // Reading the schema touches the file: one that is no database fails here, not on first use.
    impl->db.exec("SELECT count(*) FROM sqlite_master");
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<Database>(new Database(file, log, std::move(impl)));
  } catch (const std::exception& e) {
    log.Error(fmt::format("Database {}: cannot open: {}", file.string(), e.what()));
    return nullptr;
  }
}

std::string Database::Quoted(std::string_view identifier) {
  std::string out = "\"";
  for (char c : identifier) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Setting the flag means that a caller who ignores a false result still cannot commit half of the
// work: the outermost Commit will roll back. lastError_ is not cleared by later successes.
void Database::Fail(std::string_view what, std::string_view error) {
  lastError_ = std::string(error);
  if (transactionDepth_ > 0) transactionFailed_ = true;
  log_.Error(fmt::format("Database {}: {} failed: {}", file_.filename().string(), what, error));
}

bool Database::UseWriteAheadLog() {
  return Execute("PRAGMA journal_mode=WAL") && Execute("PRAGMA synchronous=NORMAL");
}

bool Database::Execute(std::string_view sql) {
  try {
    impl_->db.exec(std::string(sql));
    // The statement may have changed the schema, so both the prepared statements and the column
    // lists could be out of date.
    impl_->Forget();
    return true;
  } catch (const std::exception& e) {
    Fail(sql, e.what());
    return false;
  }
}

bool Database::Run(std::string_view sql, const std::vector<Value>& params) {
  try {
    SQLite::Statement& st = impl_->Prepare(sql);
    Bind(st, params);
    // exec is for statements without result rows; SQLiteCpp throws when a row comes back, which
    // would count as a failure here.
    st.exec();
    return true;
  } catch (const std::exception& e) {
    Fail(sql, e.what());
    return false;
  }
}

std::optional<int64_t> Database::QueryInt(std::string_view sql, const std::vector<Value>& params) {
  try {
    SQLite::Statement& st = impl_->Prepare(sql);
    Bind(st, params);
    // No row and NULL return quietly; only a thrown error reaches Fail and can doom a transaction.
    if (!st.executeStep() || st.getColumn(0).isNull()) return std::nullopt;
    return st.getColumn(0).getInt64();
  } catch (const std::exception& e) {
    Fail(sql, e.what());
    return std::nullopt;
  }
}

bool Database::HasTable(std::string_view table) {
  return QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)})
             .value_or(0) > 0;
}

std::vector<std::string> Database::TableColumns(std::string_view table) {
  auto cached = impl_->columns.find(std::string(table));
  if (cached != impl_->columns.end()) return cached->second;
  std::vector<std::string> names;
  try {
    SQLite::Statement& st = impl_->Prepare("SELECT name FROM pragma_table_info(?)");
    st.bind(1, std::string(table));
    while (st.executeStep()) names.push_back(st.getColumn(0).getString());
  } catch (const std::exception& e) {
    Fail("reading the columns of " + std::string(table), e.what());
    return {};
  }
  impl_->columns[std::string(table)] = names;
  return names;
}

int Database::UserVersion() { return static_cast<int>(QueryInt("PRAGMA user_version").value_or(0)); }

bool Database::SetUserVersion(int version) {
  // Pragmas take no placeholders; the number is the code's own.
  return Execute(fmt::format("PRAGMA user_version = {}", version));
}

bool Database::IsIntact() {
  try {
    // Prepared on the spot and not cached, so it is finalised on return. A sound database answers
    // with the single row "ok"; otherwise the first row describes a problem.
    SQLite::Statement st(impl_->db, "PRAGMA quick_check");
    return st.executeStep() && st.getColumn(0).getString() == "ok";
  } catch (const std::exception& e) {
    Fail("the consistency check", e.what());
    return false;
  }
}

// An existing table is left as it is, without new columns, which is why SelectFor compares the
// declared columns with those present.
bool Database::CreateTableFor(std::string_view table, const VisitFn& prototype) {
  SchemaReader schema;
  prototype(schema);
  std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(table) + " (";
  for (size_t i = 0; i < schema.cols.size(); ++i) {
    const SchemaReader::Col& c = schema.cols[i];
    if (i) sql += ", ";
    sql += Quoted(c.name) + " " + c.type;
    // The order matters: SQLite accepts AUTOINCREMENT only after PRIMARY KEY. An int column "id"
    // with both flags gives "id" INTEGER PRIMARY KEY AUTOINCREMENT.
    if (c.flags & PrimaryKey) sql += " PRIMARY KEY";
    if (c.flags & AutoIncrement) sql += " AUTOINCREMENT";
    if (c.flags & Unique) sql += " UNIQUE";
    // An int field that starts at 5 gives DEFAULT 5. An empty optional gets no clause, and SQLite
    // then falls back to NULL.
    if (!(c.flags & PrimaryKey) && !std::holds_alternative<std::monostate>(c.def)) sql += " DEFAULT " + Literal(c.def);
  }
  return Execute(sql + ")");
}

bool Database::InsertFor(std::string_view table, const VisitFn& row) {
  ValueReader r;
  row(r);
  std::string names, marks;
  std::vector<Value> params;
  bool numbered = false;
  for (size_t i = 0; i < r.names.size(); ++i) {
    // A zero key is left out of the statement so that SQLite picks the number; any other key is
    // inserted as given.
    if ((r.flags[i] & AutoIncrement) && r.values[i] == Value(int64_t{0})) {
      numbered = true;
      continue;
    }
    // Tests params and not i, because a skipped first column must not leave a leading comma. A row
    // with id 0 and name "a" gives ("name") VALUES (?).
    if (!params.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += Quoted(r.names[i]);
    marks += "?";
    params.push_back(r.values[i]);
  }
  const std::string sql = "INSERT INTO " + Quoted(table) + " (" + names + ") VALUES (" + marks + ")";
  if (!Run(sql, params)) return false;
  if (numbered) {
    // Must be read before another insert on this connection replaces it. Visiting the row a second
    // time stores the key in the caller's own object.
    KeyWriter key(impl_->db.getLastInsertRowid());
    row(key);
  }
  return true;
}

bool Database::UpdateFor(std::string_view table, const VisitFn& row) {
  ValueReader r;
  row(r);
  std::string sets, key;
  std::vector<Value> params;
  Value keyValue;
  for (size_t i = 0; i < r.names.size(); ++i) {
    if (r.flags[i] & PrimaryKey) {
      key = Quoted(r.names[i]);
      keyValue = r.values[i];
      continue;
    }
    if (!params.empty()) sets += ", ";
    sets += Quoted(r.names[i]) + " = ?";
    params.push_back(r.values[i]);
  }
  if (key.empty()) {
    Fail("updating " + std::string(table), "the row class has no primary key");
    return false;
  }
  // The key's placeholder stands last, after those of SET, so its value is bound last. A row with
  // id 7 and name "a" gives SET "name" = ? WHERE "id" = ? with the values a, 7.
  params.push_back(keyValue);
  if (!Run("UPDATE " + Quoted(table) + " SET " + sets + " WHERE " + key + " = ?", params)) return false;
  // SQLite counts the rows the condition matched, even when the new values equal the old ones, so
  // 0 means that no row has this key.
  return impl_->db.getChanges() > 0;
}

void Database::SelectFor(std::string_view table, const VisitFn& prototype, std::string_view where,
                         const std::vector<Value>& params, const std::function<void(ColumnVisitor&)>& onRow) {
  SchemaReader schema;
  prototype(schema);
  const std::vector<std::string> present = TableColumns(table);
  if (present.empty()) {
    Fail("reading " + std::string(table), "no such table");
    return;
  }
  std::vector<int> index;
  std::string names;
  int selected = 0;
  for (const SchemaReader::Col& c : schema.cols) {
    // SQLite may read an unknown name in double quotes as a string literal, so a missing column
    // has to be left out here instead of relying on an error.
    if (std::find(present.begin(), present.end(), c.name) == present.end()) {
      index.push_back(-1);
      continue;
    }
    if (selected) names += ", ";
    names += Quoted(c.name);
    // With a, b and c declared but only a and c in the table, the query selects "a", "c" and index
    // becomes 0, -1, 1.
    index.push_back(selected++);
  }
  // With no declared column present, a constant keeps the SQL valid and still yields one
  // all-default row for each table row.
  if (!selected) names = "1";
  std::string sql = "SELECT " + names + " FROM " + Quoted(table);
  if (!where.empty()) sql += " WHERE " + std::string(where);
  // Follows the caller's condition, so where cannot bring its own ORDER BY or LIMIT.
  sql += " ORDER BY rowid";
  try {
    SQLite::Statement& st = impl_->Prepare(sql);
    Bind(st, params);
    while (st.executeStep()) {
      // A new writer for each row, because its position has to start at 0.
      RowWriter writer(st, index);
      onRow(writer);
    }
  } catch (const std::exception& e) {
    Fail(sql, e.what());
  }
}

bool Database::BeginOuter() {
  try {
    // IMMEDIATE takes the write lock now, so a competing writer makes the transaction fail at its
    // start, after the busy timeout, and not halfway through its writes.
    impl_->db.exec("BEGIN IMMEDIATE");
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    log_.Error(fmt::format("Database {}: beginning a transaction failed: {}", file_.filename().string(), e.what()));
    return false;
  }
}

// Returns true only for a commit that succeeded; a rollback gives false even when it worked.
bool Database::EndOuter(bool commit) {
  try {
    impl_->db.exec(commit ? "COMMIT" : "ROLLBACK");
    return commit;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    log_.Error(fmt::format("Database {}: {} failed: {}", file_.filename().string(), commit ? "commit" : "rollback",
                           e.what()));
    // A failed COMMIT, for example on a busy file, can leave the transaction open, which would
    // make the next BEGIN fail. tryExec does not throw if nothing is left to roll back.
    if (commit) impl_->db.tryExec("ROLLBACK");
    return false;
  }
}

// Only the outermost object talks to SQLite; inner ones just raise the depth. If BEGIN fails the
// depth stays 0 and Began() is false; writes made regardless would each be stored on their own.
Database::Transaction::Transaction(Database& db) : db_(db) {
  if (db_.transactionDepth_ == 0) {
    db_.transactionFailed_ = false;
    if (!db_.BeginOuter()) return;
  }
  ++db_.transactionDepth_;
  began_ = true;
}

bool Database::Transaction::Commit() {
  if (!began_ || done_) return false;
  done_ = true;
  // Failures inside inner transactions count too, since the flag is cleared only when an outermost
  // one begins. An outer Commit then rolls back and returns false.
  const bool ok = !db_.transactionFailed_;
  if (--db_.transactionDepth_ > 0) return ok;
  return db_.EndOuter(ok);
}

Database::Transaction::~Transaction() {
  if (!began_ || done_) return;
  // Leaving without Commit, by an early return or an exception, dooms the enclosing transactions
  // as well; the outermost one rolls back at once.
  db_.transactionFailed_ = true;
  if (--db_.transactionDepth_ == 0) db_.EndOuter(false);
}

}  // namespace engine::database
