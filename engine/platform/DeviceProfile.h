#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Log;

// Facts about the device the game runs on; the headless runner and tests set them from a profile.
struct DeviceProfile {
  std::string language = "English";
  std::string model = "Headless";
  std::string operatingSystem = "Headless OS";
  int systemMemoryMB = 4096;
  int graphicsMemoryMB = 1024;
  std::string processorType = "Generic CPU";
  int processorCount = 4;
  std::string graphicsDevice = "Software Rasteriser";
  std::string deviceType = "Handheld";  // "Unknown", "Handheld", "Console" or "Desktop"
  std::string productName = "Tovik World";  // the app's name as the store shows it
  std::string appVersion = "1.0.0";
  int screenWidth = 1920;
  int screenHeight = 1080;
  float dpi = 320;
  // The screen's sleep timeout in seconds as the app set it; -1 keeps the system's setting. App
  // state, not read from or written to a profile file.
  int sleepTimeoutSeconds = -1;

  // Keys missing from j keep their defaults; keys of the wrong type are logged and keep them too.
  static DeviceProfile FromJson(const nlohmann::json& j, Log& log);
  nlohmann::json ToJson() const;
};

}  // namespace engine
