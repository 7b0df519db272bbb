#include "game/core/interaction/SceneFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonUtil.h"

namespace Core::Systems {

nlohmann::json SceneFile::Default() { return nlohmann::json{{"items", nlohmann::json::array()}}; }

nlohmann::json SceneFile::Parse(std::string_view text, std::string& problem) {
  problem.clear();
  auto add = [&](const std::string& what) { problem += (problem.empty() ? "" : "; ") + what; };
  std::optional<size_t> damagedAt;
  // Levels kept open at the damage: the file's object and its "items" array, so a file cut off
  // keeps its whole records and loses the one the cut went through.
  nlohmann::json data = engine::ParseSalvaging(text, 2, damagedAt);
  if (data.is_discarded()) {
    problem = "it is not valid JSON";
    return Default();
  }
  if (!data.is_object()) {
    problem = damagedAt ? "it is not valid JSON" : "it is not a JSON object";
    return Default();
  }
  if (damagedAt) add(fmt::format("it is not valid JSON from byte {} on", *damagedAt));
  if (!data.contains("items")) {
    data["items"] = nlohmann::json::array();
  } else if (!data["items"].is_array()) {
    add("\"items\" is not an array");
    data["items"] = nlohmann::json::array();
  } else {
    nlohmann::json items = nlohmann::json::array();
    size_t dropped = 0;
    for (auto& record : data["items"]) {
      if (record.is_object()) items.push_back(std::move(record));
      else ++dropped;
    }
    if (dropped > 0) add(std::to_string(dropped) + " of its records are not JSON objects");
    data["items"] = std::move(items);
  }
  if (damagedAt) add(fmt::format("the {} whole records before the damage are read", data["items"].size()));
  return data;
}

float SceneFile::ReadPosition(const nlohmann::json& record, const char* key, engine::Log& log) {
  if (!record.is_object() || !record.contains(key)) {
    log.Warningf("Scene record has no \"{}\"; 0 is used", key);
    return 0;
  }
  std::string text = record[key].dump();
  std::erase(text, '"');
  if (std::optional<double> value = engine::ParseNumber(text)) return static_cast<float>(*value);
  log.Warningf("Scene record \"{}\" is not a number ({}); 0 is used", key, text);
  return 0;
}

engine::Quat SceneFile::ReadRotation(const nlohmann::json& record) {
  engine::Quat q = engine::Quat::Identity();
  if (record.is_object() && record.contains("rot") && engine::FromJson(record["rot"], q)) return q;
  return engine::Quat::Identity();
}

}  // namespace Core::Systems
