#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Asset;
class Object;
class Sprite;
class TextAsset;
}  // namespace engine

namespace QuilletPlugin::Localization::CSV {

// One language's texts of the localization table, by key.
class LocalizationData {
 public:
  // A value: the text, or under the kinds "Font" and "Sprite" the resource its path names (none
  // when the path names nothing).
  struct Value {
    std::string text;
    const engine::Object* resource = nullptr;
  };
  // Finds the resource a "Font" or "Sprite" path names, or none.
  using Loader = std::function<const engine::Object*(const std::string& path)>;

  // Parses the table rows for one language; throws std::runtime_error on a malformed table.
  LocalizationData(const std::vector<std::string>& textLines, const std::string& language, const Loader& load = {});

  // The language's position among the non-empty header cells (case-insensitive), -1 when absent.
  static int IndexOf(const std::vector<std::string>& arr, const std::string& lang);
  // The value of a key under a kind ("Text"), or nullptr.
  const Value* Find(const std::string& column, const std::string& id) const;
  // Keys of the rows that end before this language's cells, in table order; they were skipped.
  const std::vector<std::string>& SkippedKeys() const { return skippedKeys_; }

 private:
  std::map<std::string, std::map<std::string, Value>> data_;
  std::vector<std::string> skippedKeys_;
};

// The localization table ("~"-separated cells, one key a row): texts by key in the device language,
// English as the fallback and the caller's default last. Without a table (or with a malformed one)
// every lookup gives the default; a row too short for a language is skipped (logged) for that language.
// Fonts and sprites are found among the loaded content's assets by their path while the table is
// read; the engine draws text without font files, so a font is the asset its path names.
class LocalizationManager {
 public:
  LocalizationManager(const engine::TextAsset* table, std::string deviceLanguage);

  std::string GetText(const std::string& id, const std::string& defValue) const;
  const engine::Asset* GetFont(const std::string& id, const engine::Asset* defValue) const;
  const engine::Sprite* GetSprite(const std::string& id, const engine::Sprite* defValue) const;
  bool IsReady() const { return isReady_; }

 private:
  void LoadData(const std::string& csv);
  // The resource of a key under a kind, of type T: the device language's, else English's, else none.
  template <class T>
  const T* GetResource(const std::string& id, const std::string& column) const;

  std::string language_;
  std::vector<LocalizationData> tables_;  // device language first, then English when different
  bool isReady_ = false;
};

}  // namespace QuilletPlugin::Localization::CSV
