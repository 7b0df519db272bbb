/*
 * Keeps settings in a map of typed values, loaded from a JSON file on construction and written
 * back whole by Save. Load parses the text and hands the result to Read, which fills the map entry
 * by entry. The setters go through Set, which marks the map dirty; a successful Save clears the
 * mark, and the destructor saves if it is still set. The FileSystem and Log are held by reference
 * and must outlive this object, since the destructor may still write.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

// File layout: {"int": {key: n}, "float": {key: x}, "string": {key: "text"}}.
namespace {
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
}  // namespace

Preferences::Preferences(FileSystem& fs, Log& log, std::string fileName)
    : fs_(fs), log_(log), fileName_(std::move(fileName)) {
  Load();
}

Preferences::~Preferences() {
  if (dirty_) Save();
}

void Preferences::Load() {
  const auto file = fs_.DataRoot() / fileName_;
  // A first run has no file yet: the map stays empty and nothing is logged.
  if (!fs_.Exists(file)) return;
  auto text = fs_.ReadAllText(file);
  std::optional<size_t> damagedAt;
  // The file is {"int": {...}, "float": {...}, "string": {...}}: a damaged one keeps its groups and
  // every setting in them that was read whole before the damage.
  nlohmann::json root = text ? ParseSalvaging(*text, 2, damagedAt) : nlohmann::json(nlohmann::json::value_t::discarded);
  // Text that could not be read counts as damage too; root is then a discarded value, not an
  // object, so Read is not called.
  const bool damaged = !text || damagedAt || !root.is_object();
  if (damaged) {
    // The damaged file moves away before the Save below, which writes to the same name and would
    // replace it.
    const auto aside = fs_.FreeNumberedName(file.string() + ".corrupt");
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    log_.Errorf("Preferences file \"{}\" is damaged{}; moved aside to \"{}\"", file.string(),
                damagedAt ? fmt::format(" from byte {} on", *damagedAt) : std::string(), aside.filename().string());
  }
  if (root.is_object()) Read(root);
  if (!damaged) return;
  log_.Errorf("Preferences: {} settings recovered from the damaged file", values_.size());
  // What was recovered replaces the damaged file at once, so the next start finds it too.
  if (!values_.empty()) Save();
}

void Preferences::Read(const nlohmann::json& root) {
  auto group = [&](const char* name) -> const nlohmann::json* {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    if (it->is_object()) return &*it;
    log_.Warningf("Preferences: \"{}\" should be an object, skipped", name);
    return nullptr;
  };
  auto skip = [&](const std::string& key, const char* type) {
    log_.Warningf("Preferences: \"{}\" is not a valid {}, skipped", key, type);
  };
  // The groups fill one map in the order int, float, string, so a key found in two of them ends up
  // with the later group's value.
  if (auto* ints = group(kInt)) {
    for (auto& [key, v] : ints->items()) {
      // 3.0 is not an integer to the parser and 3000000000 is beyond int, so both are skipped,
      // without costing the entries around them.
      if (v.is_number_integer() && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        values_[key] = v.get<int>();
      } else {
        skip(key, kInt);
      }
    }
  }
  if (auto* floats = group(kFloat)) {
    for (auto& [key, v] : floats->items()) {
      // Whole numbers are accepted here. The range is tested as a double, since a value such as
      // 1e39 has no finite float.
      if (v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
        values_[key] = v.get<float>();
      } else {
        skip(key, kFloat);
      }
    }
  }
  if (auto* strings = group(kString)) {
    for (auto& [key, v] : strings->items()) {
      if (v.is_string()) {
        values_[key] = v.get<std::string>();
      } else {
        skip(key, kString);
      }
    }
  }
}

bool Preferences::Save() {
  nlohmann::json root = {{kInt, nlohmann::json::object()},
                         {kFloat, nlohmann::json::object()},
                         {kString, nlohmann::json::object()}};
  for (const auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value)) root[kInt][key] = *i;
    if (auto* f = std::get_if<float>(&value)) root[kFloat][key] = *f;
    if (auto* s = std::get_if<std::string>(&value)) root[kString][key] = *s;
  }
  // Replace invalid UTF-8 rather than throw: a bad string must not lose every other setting.
  const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  // On failure dirty_ is left as it was, so unsaved changes get another try in the destructor.
  if (!fs_.WriteAllText(fs_.DataRoot() / fileName_, text)) return false;
  dirty_ = false;
  return true;
}

int Preferences::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // get_if gives null when the key holds another type: nothing is converted, so a key set to 3.0f
  // with SetFloat reads as def here.
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Preferences::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

// Replaces the old value whatever its type, so SetString on a key that held an int turns it into
// text. An equal value marks the map dirty as well.
void Preferences::Set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  dirty_ = true;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
  // Tested before the clear, after which the map is empty in either case; one that was empty
  // already needs no save.
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

}  // namespace engine
