#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
enum class FetchTaskStatus { Completed, Canceled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

const char* NameOf(ValueSource source);

// One configuration value as the service keeps it: text, read in the type the caller asks for.
struct ConfigValue {
  ValueSource source = ValueSource::StaticValue;
  std::string text;
  // Empty when the text does not read as that type.
  std::optional<bool> BooleanValue() const;
  std::optional<int64_t> LongValue() const;
  std::optional<double> DoubleValue() const;
  const std::string& StringValue() const { return text; }
};

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::Pending;
  FetchFailureReason reason = FetchFailureReason::Invalid;
  double throttledEndTime = 0;  // unscaled world seconds
  double fetchTime = 0;         // unscaled world seconds of the last successful fetch
};

// Stand-in for the remote-configuration service: defaults, fetch, activate and typed values.
// Outcomes, section "remoteConfig":
//   "fetch"            "success" (default), "failure", "throttled", "cancelled" or "pending"
//   "values"           object: the values on the server (bools, numbers or texts)
//   "fetchSeconds"     number, default 0.3
//   "throttleRepeats"  bool, default false: a fetch within "throttledSeconds" (default 3600) of a
//                      successful one is throttled
// Off line every fetch fails. Callbacks reach the game on the main thread.
class RemoteConfigService : public EngineSystem {
 public:
  explicit RemoteConfigService(World& world) : EngineSystem(world) {}

  void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done);
  void FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskStatus)> done);
  const FetchInfo& Info() const { return info_; }
  void ActivateAsync(std::function<void(bool changed)> done);
  ConfigValue GetValue(const std::string& key) const;

 private:
  std::map<std::string, std::string> defaults_, fetched_, active_;
  FetchInfo info_;
  double lastSuccess_ = -1;
};

}  // namespace engine
