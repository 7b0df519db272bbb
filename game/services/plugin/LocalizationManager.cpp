/*
 * Reads a text table into one lookup for the device language and, if that is not English, a second
 * for English. Rows end in a newline and cells are parted by "~": the first row names the
 * languages, the second gives the number of kinds and their names, and the others hold a key and
 * one block of cells per language. Lookups try the tables in that order and end with the caller's
 * default. The table is used as a whole or not at all: an error while reading it leaves no tables.
 */
#include "game/services/plugin/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/core/World.h"

namespace QuilletPlugin::Localization::CSV {

namespace {

// Always gives at least one part, so callers may read element 0 unchecked: an empty text gives one
// empty part, and "a~b~" gives "a", "b" and "".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string Trim(const std::string& text, std::string_view chars) {
  size_t first = text.find_first_not_of(chars);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

std::string Lower(std::string text) {
  // The unsigned char matters: std::tolower is undefined for negative values, which bytes of
  // non-ASCII text can be when char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

constexpr std::string_view kValueTrim = " \"";
constexpr std::string_view kKeyTrim = " \t\r\n";

}  // namespace

// Gives the position among the filled cells only, because a language name stands once above its
// block and the cells beside it are empty. In "Key~English~~German~" English is 1 and German is 2.
// Case is ignored, but spaces around a name are not.
int LocalizationData::IndexOf(const std::vector<std::string>& arr, const std::string& lang) {
  const std::string wanted = Lower(lang);
  int position = 0;
  for (const std::string& cell : arr) {
    if (cell.empty()) continue;
    if (Lower(cell) == wanted) return position;
    ++position;
  }
  return -1;
}

LocalizationData::LocalizationData(const std::vector<std::string>& textLines, const std::string& language,
                                   const Loader& load) {
  if (textLines.size() < 2) throw std::runtime_error("the table has fewer than two rows");
  const int a = IndexOf(Split(textLines[0], '~'), language);
  const std::vector<std::string> kindRow = Split(textLines[1], '~');
  int n = 0;
  try {
    n = std::stoi(Trim(kindRow[0], kValueTrim));
  } catch (const std::exception&) {
    throw std::runtime_error("the kind count is no integer");
  }
  // The kinds are read from cells 1 to n, so a count of 2 needs at least three cells. The negative
  // test comes first because the cast would turn a negative count into a huge one.
  if (n < 0 || static_cast<size_t>(n) >= kindRow.size()) throw std::runtime_error("the kind row is too short");
  std::vector<std::string> kinds;
  for (int j = 1; j <= n; ++j) {
    kinds.push_back(Trim(kindRow[j], kValueTrim));
    if (!data_.emplace(kinds.back(), std::map<std::string, Value>{}).second)
      throw std::runtime_error("two kinds share the name " + kinds.back());
  }
  // Finds the first cell of the language's block. With two kinds, English at position 1 starts at
  // cell 1 and German at position 2 starts at 2 * 1 + 1 = 3. An unknown language gives -1, which
  // is raised to 0 and so uses the first block. This relies on the first cell of the language row
  // being filled, as it takes position 0.
  const size_t start = static_cast<size_t>(n) * static_cast<size_t>(std::max(a - 1, 0)) + 1;
  for (size_t row = 2; row < textLines.size(); ++row) {
    const std::vector<std::string> cells = Split(textLines[row], '~');
    const std::string key = Trim(cells[0], kKeyTrim);
    if (key.empty()) continue;
    // The whole block must be there: a start of 3 with two kinds needs five cells. A short row is
    // skipped and its key kept for the log, so it does not spoil the rest of the table.
    if (cells.size() < start + n) {
      skippedKeys_.push_back(key);
      continue;
    }
    for (int j = 0; j < n; ++j) {
      Value value{Trim(cells[start + j], kValueTrim)};
      // An empty cell is not stored, so a lookup misses it here and goes on to the English table.
      if (value.text.empty()) continue;
      if (kinds[j] == "Font" || kinds[j] == "Sprite") {
        value.resource = load ? load(value.text) : nullptr;
        value.text.clear();
      }
      // A second filled cell for the same key and kind throws, which makes the whole table
      // unusable.
      if (!data_[kinds[j]].emplace(key, std::move(value)).second)
        throw std::runtime_error("the key " + key + " appears twice");
    }
  }
}

const LocalizationData::Value* LocalizationData::Find(const std::string& column, const std::string& id) const {
  auto kind = data_.find(column);
  if (kind == data_.end()) return nullptr;
  auto entry = kind->second.find(id);
  return entry == kind->second.end() ? nullptr : &entry->second;
}

LocalizationManager::LocalizationManager(const engine::TextAsset* table, std::string deviceLanguage)
    : language_(std::move(deviceLanguage)) {
  if (!table) return;
  try {
    LoadData(table->text);
    isReady_ = true;
  } catch (const std::exception& e) {
    // The first table may already be built when the second one throws, so it is dropped too.
    tables_.clear();
    if (engine::World* world = engine::World::Current())
      world->GetLog().Error(std::string("Localization table unusable: ") + e.what());
  }
}

void LocalizationManager::LoadData(const std::string& csv) {
  std::vector<std::string> rows = Split(csv, '\n');
  // A table saved with CRLF row ends: the carriage return would stay in every row's last cell.
  for (std::string& row : rows)
    if (!row.empty() && row.back() == '\r') row.pop_back();
  engine::World* world = engine::World::Current();
  LocalizationData::Loader load;
  if (world)
    load = [world](const std::string& path) -> const engine::Object* { return world->GetContent().FindAsset(path); };
  tables_.emplace_back(rows, language_, load);
  // Added second so that English only fills the gaps left by the device language.
  if (Lower(language_) != "english") tables_.emplace_back(rows, "English", load);
  for (size_t t = 0; world && t < tables_.size(); ++t)
    for (const std::string& key : tables_[t].SkippedKeys())
      world->GetLog().Warningf("Localization row \"{}\" has too few cells for {}; skipped", key,
                               t == 0 ? language_ : std::string("English"));
}

// The first table that has the id decides. A text of "####" gives the caller's default at once,
// without trying the English table.
std::string LocalizationManager::GetText(const std::string& id, const std::string& defValue) const {
  if (!isReady_) return defValue;
  for (const LocalizationData& table : tables_)
    if (const LocalizationData::Value* value = table.Find("Text", id)) return value->text == "####" ? defValue : value->text;
  return defValue;
}

// Unlike GetText, an entry that is found does not end the search: if its resource is null or of
// another type, the cast gives null and the next table is tried.
template <class T>
const T* LocalizationManager::GetResource(const std::string& id, const std::string& column) const {
  if (!isReady_) return nullptr;
  for (const LocalizationData& table : tables_)
    if (const LocalizationData::Value* value = table.Find(column, id))
      if (const T* resource = dynamic_cast<const T*>(value->resource)) return resource;
  return nullptr;
}

const engine::Asset* LocalizationManager::GetFont(const std::string& id, const engine::Asset* defValue) const {
  const engine::Asset* font = GetResource<engine::Asset>(id, "Font");
  return font ? font : defValue;
}

const engine::Sprite* LocalizationManager::GetSprite(const std::string& id, const engine::Sprite* defValue) const {
  const engine::Sprite* sprite = GetResource<engine::Sprite>(id, "Sprite");
  return sprite ? sprite : defValue;
}

}  // namespace QuilletPlugin::Localization::CSV
