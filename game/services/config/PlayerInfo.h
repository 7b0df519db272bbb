#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

// The plugin's record of the app's identity and launch versions, one per run, made on first use
// (the plugin makes it at start-up), when it writes the launch versions of this run.
// It also builds the device-information form; that form identifies the install by a random id kept
// in the preferences, never by the device's own id: this is a game for young children.
class PlayerInfo {
 public:
  static constexpr const char* APPLICATION_IDENTIFIER = "com.tovik.world";
  static constexpr const char* INSTALL_ID_KEY = "deviceUniqueIdentifier";

  std::string bundleIdentifier;
  std::string userID;
  std::string firstLaunchVersion;
  std::string lastLaunchVersion;
  std::string currentLaunchVersion;

  // The shared record of the current world, made on the first call.
  static PlayerInfo* GetPlayerInfo();
  explicit PlayerInfo(engine::World& world);

  // The device-information form: text fields in order.
  std::vector<std::pair<std::string, std::string>> GetPlayerData() const;

 private:
  engine::World& world_;
};
