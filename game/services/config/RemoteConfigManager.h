#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
enum class DependencyStatus;
enum class FetchTaskStatus;
}  // namespace engine

// Brings the remote setting the game acts on, the mediation-route flag "CountryWiseAds", from the
// remote-configuration service into the plugin (isCountryRussia) and tells the ad layer through
// isremoteInitialised that the first fetch has ended. Kept for the whole run.
class RemoteConfigManager : public engine::Component {
 public:
  static constexpr const char* ROUTE_KEY = "CountryWiseAds";

  // Content fields (keys as named): none.

  // Run-time state:
  engine::DependencyStatus dependencyStatus;  // the dependency check's last result; unavailable at start

  RemoteConfigManager();
  static RemoteConfigManager* Instance();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Registers the defaults, then fetches, activates and sets the plugin's flags.
  void InitializeRemoteConfig();
  void FetchDataAsync();
  void FetchComplete(engine::FetchTaskStatus task);
  // A fetch or activation is under way.
  bool IsFetching() const { return pending_ > 0; }

  // The current value in the asked type; a value that does not read as that type is logged and the
  // type's default (false, 0, 0.0) given.
  bool GetBoolValue(const std::string& key) const;
  int64_t GetIntValue(const std::string& key) const;
  double GetDoubleValue(const std::string& key) const;
  std::string GetStringValue(const std::string& key) const;
  void Data() const;

 private:
  bool duplicate_ = false;
  int pending_ = 0;
};
