/*
 * Keeps one record of the app's identity and launch versions per world and builds the device form
 * from it. Creating the record also shifts the stored versions, so it must happen once per launch;
 * the world-owned slot ensures that by creating it on first request and returning the same object
 * afterwards.
 */
#include "game/services/config/PlayerInfo.h"

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Preferences.h"

namespace {

class PlayerInfoSlot : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  // The slot owns the record, so pointers handed out by GetPlayerInfo must not be used after the
  // world is gone.
  std::unique_ptr<PlayerInfo> info;
};

}  // namespace

PlayerInfo* PlayerInfo::GetPlayerInfo() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  auto& slot = world->System<PlayerInfoSlot>().info;
  if (!slot) slot = std::make_unique<PlayerInfo>(*world);
  return slot.get();
}

PlayerInfo::PlayerInfo(engine::World& world) : world_(world) {
  bundleIdentifier = APPLICATION_IDENTIFIER;
  const std::string& version = world.Device().appVersion;
  // This launch's version becomes the current one and the one before it the last: they differ on
  // the first launch after an update (the reset offer asks), and agree on every later one.
  lastLaunchVersion = world.Prefs().GetString("currentLaunchVersion", version);
  // The old value has to be read before it is overwritten. With 1.0 stored and 1.1 running, last
  // becomes 1.0 and current 1.1; the next launch gives 1.1 for both. With nothing stored, the
  // running version serves as both.
  currentLaunchVersion = version;
  world.Prefs().SetString("lastLaunchVersion", lastLaunchVersion);
  world.Prefs().SetString("currentLaunchVersion", currentLaunchVersion);
  world.Prefs().Save();
}

std::vector<std::pair<std::string, std::string>> PlayerInfo::GetPlayerData() const {
  const engine::DeviceProfile& device = world_.Device();
  engine::Preferences& prefs = world_.Prefs();
  std::string installId = prefs.GetString(INSTALL_ID_KEY, "");
  // A stored value that is not a GUID is replaced, and the new id is saved at once so that later
  // calls and launches report the same install.
  if (!engine::IsGuid(installId)) {
    installId = engine::NewGuid(world_.Rand());
    prefs.SetString(INSTALL_ID_KEY, installId);
    prefs.Save();
  }
  // Orientation is derived from the screen size: 1080 by 1920 gives "Portrait", while a square
  // screen counts as "LandscapeLeft".
  return {
      {"bundleIdentifier", bundleIdentifier},
      {"appVersion", currentLaunchVersion},
      {"localization", device.language},
      {"deviceModel", device.model},
      {"deviceUniqueIdentifier", installId},
      {"operatingSystem", device.operatingSystem},
      {"orientation", device.screenWidth >= device.screenHeight ? "LandscapeLeft" : "Portrait"},
      {"screenWidthInPixels", std::to_string(device.screenWidth)},
      {"screenHeightInPixels", std::to_string(device.screenHeight)},
      {"os", "android"},
  };
}
