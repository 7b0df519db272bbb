/*
 * Turns a JSON object into a DeviceProfile and back. FromJson starts from a profile holding the
 * struct's defaults and hands each field to the Read overload chosen by the field's type, which
 * overwrites the field only when the value fits. ToJson writes the same keys, so a key added to
 * one belongs in the other too.
 */
#include "engine/platform/DeviceProfile.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

namespace {

// out comes in holding the default, so leaving it untouched is how a missing or unfit value falls
// back; only an unfit one is logged.
void Read(const nlohmann::json& j, const char* key, std::string& out, Log& log) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    log.Warningf("Device profile: \"{}\" should be text, keeping \"{}\"", key, out);
  }
}

void Read(const nlohmann::json& j, const char* key, int& out, Log& log) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // 4.0 parses as a floating-point number and is refused. So is 4294967296, which get<int> would
  // narrow to 0.
  if (it->is_number_integer() && *it >= std::numeric_limits<int>::min() && *it <= std::numeric_limits<int>::max()) {
    out = it->get<int>();
  } else {
    log.Warningf("Device profile: \"{}\" should be a whole number, keeping {}", key, out);
  }
}

void Read(const nlohmann::json& j, const char* key, float& out, Log& log) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // Whole numbers pass too: "dpi": 320 reads the same as 320.0.
  if (it->is_number()) {
    out = it->get<float>();
  } else {
    log.Warningf("Device profile: \"{}\" should be a number, keeping {}", key, out);
  }
}

}  // namespace

DeviceProfile DeviceProfile::FromJson(const nlohmann::json& j, Log& log) {
  DeviceProfile p;
  if (!j.is_object()) {
    log.Warning("Device profile: expected an object, using the default profile");
    return p;
  }
  Read(j, "language", p.language, log);
  Read(j, "model", p.model, log);
  Read(j, "operatingSystem", p.operatingSystem, log);
  Read(j, "systemMemoryMB", p.systemMemoryMB, log);
  Read(j, "graphicsMemoryMB", p.graphicsMemoryMB, log);
  Read(j, "processorType", p.processorType, log);
  Read(j, "processorCount", p.processorCount, log);
  Read(j, "graphicsDevice", p.graphicsDevice, log);
  Read(j, "deviceType", p.deviceType, log);
  Read(j, "productName", p.productName, log);
  Read(j, "appVersion", p.appVersion, log);
  Read(j, "screenWidth", p.screenWidth, log);
  Read(j, "screenHeight", p.screenHeight, log);
  Read(j, "dpi", p.dpi, log);
  return p;
}

nlohmann::json DeviceProfile::ToJson() const {
  return {
      {"language", language},
      {"model", model},
      {"operatingSystem", operatingSystem},
      {"systemMemoryMB", systemMemoryMB},
      {"graphicsMemoryMB", graphicsMemoryMB},
      {"processorType", processorType},
      {"processorCount", processorCount},
      {"graphicsDevice", graphicsDevice},
      {"deviceType", deviceType},
      {"productName", productName},
      {"appVersion", appVersion},
      {"screenWidth", screenWidth},
      {"screenHeight", screenHeight},
      {"dpi", dpi},
  };
}

}  // namespace engine
