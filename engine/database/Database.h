#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Log;

namespace database {

// A value bound to a statement's placeholder or read from a column.
using Value = std::variant<std::monostate, int64_t, std::string>;

enum ColumnFlag : unsigned {
  NoFlags = 0,
  PrimaryKey = 1,
  AutoIncrement = 2,  // an integer primary key the database numbers; 0 in a row means "not yet numbered"
  Unique = 4,
};

// What a row class declares of its columns, once, in `void VisitColumns(ColumnVisitor&)`: name,
// field and flags, in table order. Booleans are stored as 0 or 1; an empty optional is NULL. The
// same declaration makes the table, binds a row's values and reads a row back.
class ColumnVisitor {
 public:
  virtual ~ColumnVisitor() = default;
  virtual void Column(std::string_view name, int& value, unsigned flags = NoFlags) = 0;
  virtual void Column(std::string_view name, bool& value, unsigned flags = NoFlags) = 0;
  virtual void Column(std::string_view name, std::string& value, unsigned flags = NoFlags) = 0;
  virtual void Column(std::string_view name, std::optional<std::string>& value, unsigned flags = NoFlags) = 0;
};

// A row class R has `static constexpr const char* TableName` (its table, named after the class)
// and `void VisitColumns(ColumnVisitor&)`; a default-made R gives each column's default.
template <class R>
concept RowClass = requires(R row, ColumnVisitor& v) {
  { R::TableName } -> std::convertible_to<const char*>;
  row.VisitColumns(v);
};

// One SQLite database file through a small row mapper. Every failure is logged with the file and
// the statement, remembered as LastError and reported through the return value; nothing throws.
// Values always travel as bound parameters: SQL text is only ever written in the code.
class Database {
 public:
  enum class Mode { ReadOnly, ReadWrite };
  using VisitFn = std::function<void(ColumnVisitor&)>;

  // ReadWrite creates a missing file. None (logged) when the file cannot be opened as a database.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, Mode mode, Log& log);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& File() const { return file_; }
  const std::string& LastError() const { return lastError_; }

  // Write-ahead logging with normal syncing: a commit is one append, safe across crashes of the app.
  bool UseWriteAheadLog();
  // A statement without values (schema, pragmas).
  bool Execute(std::string_view sql);
  // One statement with its placeholders bound in order; true when it ran.
  bool Run(std::string_view sql, const std::vector<Value>& params = {});
  // The first column of the first result row; none when there is no row, it is NULL, or it failed.
  std::optional<int64_t> QueryInt(std::string_view sql, const std::vector<Value>& params = {});

  bool HasTable(std::string_view table);
  // The table's column names in table order; empty when it has none or does not exist.
  std::vector<std::string> TableColumns(std::string_view table);
  int UserVersion();
  bool SetUserVersion(int version);
  // The database's own quick consistency check.
  bool IsIntact();

  template <RowClass R>
  bool CreateTable() {
    R prototype;
    return CreateTableFor(R::TableName, Visit(prototype));
  }
  // Inserts the row; an autoincrement key of 0 is numbered by the database and written back.
  template <RowClass R>
  bool Insert(R& row) {
    return InsertFor(R::TableName, Visit(row));
  }
  // Writes every column of the row whose primary key it holds; false when no row has that key.
  template <RowClass R>
  bool Update(const R& row) {
    R copy = row;
    return UpdateFor(R::TableName, Visit(copy));
  }
  // The rows in table order, or those matching `where` (a condition written in the code, with `?`
  // for each value of params). Columns the table lacks keep the row class's defaults.
  template <RowClass R>
  std::vector<R> Query(std::string_view where = {}, const std::vector<Value>& params = {}) {
    std::vector<R> rows;
    R prototype;
    SelectFor(R::TableName, Visit(prototype), where, params, [&rows](ColumnVisitor& writer) {
      R row;
      row.VisitColumns(writer);
      rows.push_back(std::move(row));
    });
    return rows;
  }
  template <RowClass R>
  bool DeleteAll() {
    return Run(std::string("DELETE FROM ") + Quoted(R::TableName));
  }

  // All writes between its making and Commit land together or not at all. Transactions nest: an
  // inner one joins the outer, and when any of them ends without committing, the outer rolls back.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Began() const { return began_; }
    // True when the writes are stored (for an inner transaction: when nothing failed so far).
    bool Commit();

   private:
    Database& db_;
    bool began_ = false;
    bool done_ = false;
  };

  // A name as an SQL identifier in double quotes.
  static std::string Quoted(std::string_view identifier);

 private:
  struct Impl;
  Database(std::filesystem::path file, Log& log, std::unique_ptr<Impl> impl);

  template <class R>
  static VisitFn Visit(R& row) {
    return [&row](ColumnVisitor& v) { row.VisitColumns(v); };
  }
  bool CreateTableFor(std::string_view table, const VisitFn& prototype);
  bool InsertFor(std::string_view table, const VisitFn& row);
  bool UpdateFor(std::string_view table, const VisitFn& row);
  void SelectFor(std::string_view table, const VisitFn& prototype, std::string_view where,
                 const std::vector<Value>& params, const std::function<void(ColumnVisitor&)>& onRow);
  void Fail(std::string_view what, std::string_view error);

  bool BeginOuter();
  bool EndOuter(bool commit);

  std::filesystem::path file_;
  Log& log_;
  std::unique_ptr<Impl> impl_;
  std::string lastError_;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
};

}  // namespace database
}  // namespace engine
