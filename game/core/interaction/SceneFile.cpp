#include "game/core/interaction/SceneFile.h"

#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonUtil.h"

namespace Core::Systems {

namespace {
// Rotations written by the engine are unit quaternions to a few float steps; anything farther off
// is normalised, and one with (almost) no length gives no direction at all.
constexpr double kUnitTolerance = 1e-4;
constexpr double kShortestRotation = 1e-6;

// A string the JSON writer spells as it stands between its quotes: printable ASCII, nothing escaped.
bool PlainString(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  for (char c : value.get_ref<const std::string&>())
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  return true;
}
}  // namespace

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
  auto found = record.is_object() ? record.find(key) : record.end();
  if (found == record.end()) {
    log.Warningf("Scene record has no \"{}\"; 0 is used", key);
    return 0;
  }
  // The value's text without quotes. Saved positions are plain strings (no quote in them), which read
  // as they stand, without a copy; anything else reads as the JSON writer spells it.
  std::string spelled;
  std::string_view text;
  if (PlainString(*found)) {
    text = found->get_ref<const std::string&>();
  } else {
    spelled = found->dump();
    std::erase(spelled, '"');
    text = spelled;
  }
  if (std::optional<float> value = engine::ParseFloat(text)) return *value;
  if (engine::ParseNumber(text)) log.Warningf("Scene record \"{}\" is beyond the float range ({}); 0 is used", key, text);
  else log.Warningf("Scene record \"{}\" is not a number ({}); 0 is used", key, text);
  return 0;
}

engine::Quat SceneFile::ReadRotation(const nlohmann::json& record, engine::Log& log) {
  if (!record.is_object() || !record.contains("rot")) return engine::Quat::Identity();
  engine::Quat q;
  if (!engine::FromJson(record["rot"], q)) {
    log.Warningf("Scene record \"rot\" is no four numbers of the float range ({}); upright is used", record["rot"].dump());
    return engine::Quat::Identity();
  }
  // The length in double: the squares of large parts overflow a float.
  const double length = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
  if (!(length > kShortestRotation)) {
    log.Warningf("Scene record \"rot\" has no length ({}); upright is used", record["rot"].dump());
    return engine::Quat::Identity();
  }
  if (std::fabs(length - 1) <= kUnitTolerance) return q;
  log.Warningf("Scene record \"rot\" is no unit quaternion ({}); it is normalised", record["rot"].dump());
  return {static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length),
          static_cast<float>(q.w / length)};
}

std::string SceneFile::WritePosition(float value, const char* key, engine::Log& log) {
  if (std::isfinite(value)) return engine::FormatFloat(value);
  log.Errorf("Scene record \"{}\" is {}; 0 is written", key, engine::FormatFloat(value));
  return "0";
}

nlohmann::ordered_json SceneFile::WriteNumber(float value, const char* key, engine::Log& log) {
  if (std::isfinite(value)) return engine::FloatToJson(value);
  log.Errorf("Scene file \"{}\" is {}; 0 is written", key, engine::FormatFloat(value));
  return 0;
}

nlohmann::ordered_json SceneFile::WriteRotation(engine::Quat rotation, engine::Log& log) {
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w)) {
    log.Errorf("Scene record \"rot\" is not finite; upright is written");
    rotation = engine::Quat::Identity();
  }
  return nlohmann::ordered_json::array({engine::FloatToJson(rotation.x), engine::FloatToJson(rotation.y),
                                        engine::FloatToJson(rotation.z), engine::FloatToJson(rotation.w)});
}

}  // namespace Core::Systems
