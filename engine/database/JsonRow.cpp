/*
 * Fills a row from a JSON object by passing the row's own column declaration to a visitor that
 * looks up each name. The row starts with its defaults, and a field is overwritten only when its
 * key exists and its value has the right type. Keys that match no column are never looked at, so
 * they pass without a warning.
 */
#include "engine/database/JsonRow.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine::database {

namespace {

class JsonReader : public ColumnVisitor {
 public:
  JsonReader(const nlohmann::json& object, Log& log, std::string_view where)
      : object_(object), log_(log), where_(where) {}

  void Column(std::string_view name, int& value, unsigned) override {
    const nlohmann::json* v = Find(name);
    if (!v) return;
    // The range is checked before narrowing: 3000000000 does not fit an int, so it is reported and
    // the default stays. A number written as 1.0 is a float to the parser and is refused too.
    if (v->is_number_integer() && v->get<int64_t>() >= std::numeric_limits<int>::min() &&
        v->get<int64_t>() <= std::numeric_limits<int>::max())
      value = v->get<int>();
    else
      Wrong(name, "a whole number");
  }
  void Column(std::string_view name, bool& value, unsigned) override {
    const nlohmann::json* v = Find(name);
    if (!v) return;
    if (v->is_boolean())
      value = v->get<bool>();
    else
      Wrong(name, "true or false");
  }
  void Column(std::string_view name, std::string& value, unsigned) override {
    const nlohmann::json* v = Find(name);
    if (!v) return;
    if (v->is_string())
      value = v->get<std::string>();
    else
      Wrong(name, "a text");
  }
  void Column(std::string_view name, std::optional<std::string>& value, unsigned) override {
    const nlohmann::json* v = Find(name);
    if (!v) return;
    if (v->is_null())
      value.reset();
    else if (v->is_string())
      value = v->get<std::string>();
    else
      Wrong(name, "a text or null");
  }

 private:
  // Null means the key is absent. A key holding JSON null gives a pointer to that null, so it
  // empties an optional text but draws a warning for the other types.
  const nlohmann::json* Find(std::string_view name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(std::string(name));
    return it == object_.end() ? nullptr : &*it;
  }
  void Wrong(std::string_view name, const char* wanted) {
    log_.Warning(fmt::format("{}: '{}' should be {}; the default is kept", where_, name, wanted));
  }

  // References and a view, not copies: the reader must not outlive the call that made it.
  const nlohmann::json& object_;
  Log& log_;
  std::string_view where_;
};

}  // namespace

void ReadJsonColumns(const nlohmann::json& object, const Database::VisitFn& row, Log& log, std::string_view where) {
  if (!object.is_object()) {
    log.Warning(fmt::format("{}: a row should be an object; skipped", where));
    return;
  }
  JsonReader reader(object, log, where);
  row(reader);
}

}  // namespace engine::database
