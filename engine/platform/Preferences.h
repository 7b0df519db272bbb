#pragma once

#include <map>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FileSystem;
class Log;

// Small typed settings kept in one JSON file in the data folder. A key holds an int, a float or a
// string; reading it as another type gives the default. Saved atomically by Save and, if anything
// changed, on destruction. A damaged file is moved aside ("<file>.corrupt", numbered when one is
// there already) and every setting read whole before the damage is kept.
class Preferences {
 public:
  Preferences(FileSystem& fs, Log& log, std::string fileName = "preferences.json");
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  bool Save();

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Read(const nlohmann::json& root);
  void Set(const std::string& key, Value value);

  FileSystem& fs_;
  Log& log_;
  std::string fileName_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace engine
