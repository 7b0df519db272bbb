#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class TextAsset;
}

namespace QuilletPlugin::Localization::CSV {

// One language's texts of the localization table, by key.
class LocalizationData {
 public:
  // Parses the table rows for one language; throws std::runtime_error on a malformed table.
  LocalizationData(const std::vector<std::string>& textLines, const std::string& language);

  // The language's position among the non-empty header cells (case-insensitive), -1 when absent.
  static int IndexOf(const std::vector<std::string>& arr, const std::string& lang);
  // The value of a key under a kind ("Text"), or nullptr.
  const std::string* Find(const std::string& column, const std::string& id) const;
  // Keys of the rows that end before this language's cells, in table order; they were skipped.
  const std::vector<std::string>& SkippedKeys() const { return skippedKeys_; }

 private:
  std::map<std::string, std::map<std::string, std::string>> data_;
  std::vector<std::string> skippedKeys_;
};

// The localization table ("~"-separated cells, one key a row): texts by key in the device language,
// English as the fallback and the caller's default last. Without a table (or with a malformed one)
// every lookup gives the default; a row too short for a language is skipped (logged) for that language.
// Partial: texts only; the "Font" and "Sprite" kinds (GetFont, GetSprite) are not read yet.
class LocalizationManager {
 public:
  LocalizationManager(const engine::TextAsset* table, std::string deviceLanguage);

  std::string GetText(const std::string& id, const std::string& defValue) const;
  bool IsReady() const { return isReady_; }

 private:
  void LoadData(const std::string& csv);

  std::string language_;
  std::vector<LocalizationData> tables_;  // device language first, then English when different
  bool isReady_ = false;
};

}  // namespace QuilletPlugin::Localization::CSV
