/*
 * Takes the remote settings through a chain of asynchronous steps: dependency check, defaults,
 * fetch, activation, then the copy of the route flag into the plugin. Each step starts from the
 * answer to the one before, so the callbacks fix the order. One instance holds the service slot,
 * and from the defaults on pending_ counts the steps still unanswered, which IsFetching reads. The
 * getters ask the service at each call and keep no copy, so their result depends on how far the
 * chain has come.
 */
#include "game/services/config/RemoteConfigManager.h"

#include "engine/core/Ref.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfigService.h"
#include "game/services/plugin/PluginManager.h"

namespace {

engine::RemoteConfigService& Service() { return engine::World::Current()->System<engine::RemoteConfigService>(); }

QuilletPlugin::Core::PluginManager* Plugin() { return QuilletPlugin::Core::PluginManager::Instance(); }

}  // namespace

RemoteConfigManager::RemoteConfigManager() : dependencyStatus(engine::DependencyStatus::UnavailableOther) {}

RemoteConfigManager* RemoteConfigManager::Instance() { return engine::ServiceSlot<RemoteConfigManager>::Get(); }

void RemoteConfigManager::OnCreate() {
  if (RemoteConfigManager* existing = Instance(); existing && existing != this) {
    // Set before the destroy call because OnStart and OnDestroy read it: a second instance must
    // neither start a fetch of its own nor empty the slot the first one holds.
    duplicate_ = true;
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<RemoteConfigManager>::Set(this);
  GetWorld().DontDestroyOnLoad(Owner().Root());
}

void RemoteConfigManager::OnDestroy() {
  if (!duplicate_ && Instance() == this) engine::ServiceSlot<RemoteConfigManager>::Clear();
}

void RemoteConfigManager::OnStart() {
  if (duplicate_) return;
  // The answer may come after this component is gone, so the callbacks hold a checked reference
  // and test it before touching a member.
  engine::Ref<RemoteConfigManager> self(this);
  GetWorld().System<engine::AnalyticsService>().CheckAndFixDependencies([self](engine::DependencyStatus status) {
    if (!self) return;
    self->dependencyStatus = status;
    // With any other status the chain ends here: no defaults are registered, nothing is fetched
    // and the plugin's flags are not touched.
    if (status == engine::DependencyStatus::Available)
      self->InitializeRemoteConfig();
    else
      self->GetWorld().GetLog().Errorf("Could not resolve all analytics dependencies: {}", engine::NameOf(status));
  });
  GetWorld().GetLog().Info("RemoteConfig Init");
}

void RemoteConfigManager::InitializeRemoteConfig() {
  // Traced through a successful run, the count goes 1 here, 2 when the fetch starts, 1 when the
  // defaults callback ends, 0 on the fetch answer, 1 for the activation and 0 at its end.
  ++pending_;
  engine::Ref<RemoteConfigManager> self(this);
  Service().SetDefaultsAsync({{"config_test_string", "default local string"},
                              {"config_test_int", "1"},
                              {"config_test_float", "1.0"},
                              {"config_test_bool", "false"},
                              {ROUTE_KEY, "false"}},
                             [self] {
                               if (!self) return;
                               self->GetWorld().GetLog().Info("RemoteConfig configured and ready!");
                               self->FetchDataAsync();
                               // Lowered only after FetchDataAsync has raised the count, so
                               // IsFetching does not drop to false between the two steps.
                               --self->pending_;
                             });
}

void RemoteConfigManager::FetchDataAsync() {
  GetWorld().GetLog().Info("Fetching data...");
  ++pending_;
  engine::Ref<RemoteConfigManager> self(this);
  Service().FetchAsync(0, [self](engine::FetchTaskStatus task) {
    if (!self) return;
    // Lowered before FetchComplete, which raises it again if an activation follows.
    --self->pending_;
    self->FetchComplete(task);
  });
}

void RemoteConfigManager::FetchComplete(engine::FetchTaskStatus task) {
  engine::Log& log = GetWorld().GetLog();
  if (task == engine::FetchTaskStatus::Canceled)
    log.Info("Fetch canceled.");
  else if (task == engine::FetchTaskStatus::Faulted)
    log.Info("Fetch encountered an error.");
  else
    log.Info("Fetch completed successfully!");
  // The service's own record of the last fetch decides what happens next; the task argument only
  // picks the log line above.
  const engine::FetchInfo& info = Service().Info();
  switch (info.status) {
    case engine::LastFetchStatus::Pending: log.Info("Latest Fetch call still pending."); break;
    case engine::LastFetchStatus::Failure:
      if (info.reason == engine::FetchFailureReason::Throttled)
        log.Infof("Fetch throttled until {:.1f} s", info.throttledEndTime);
      else
        log.Info("Fetch failed for unknown reason");
      break;
    case engine::LastFetchStatus::Success: {
      ++pending_;
      engine::Ref<RemoteConfigManager> self(this);
      // The bool answer is not looked at, so the flags are set whether the activation reports true
      // or false.
      Service().ActivateAsync([self](bool) {
        if (!self) return;
        --self->pending_;
        self->GetWorld().GetLog().Infof("Remote data loaded and ready (last fetch time {:.2f} s).",
                                        Service().Info().fetchTime);
        self->Data();
        if (QuilletPlugin::Core::PluginManager* plugin = Plugin()) {
          // Read after the activation, so it sees the fetched value; if the service has none, the
          // "false" registered in InitializeRemoteConfig is there to fall back on.
          plugin->isCountryRussia = self->GetBoolValue(ROUTE_KEY);
          plugin->isremoteInitialised = true;
        }
      });
      break;
    }
  }
  // Reached with every fetch status, so the flag also goes up after a failed or throttled fetch,
  // when isCountryRussia keeps the value it had.
  if (QuilletPlugin::Core::PluginManager* plugin = Plugin()) plugin->isremoteInitialised = true;
}

bool RemoteConfigManager::GetBoolValue(const std::string& key) const {
  engine::ConfigValue value = Service().GetValue(key);
  GetWorld().GetLog().Infof("The Source of value is {}", engine::NameOf(value.source));
  // The test asks whether the text could be read as a boolean, not whether it is true: a stored
  // "false" returns here without an error, while text that is no boolean goes on to the log and
  // the default.
  if (auto b = value.BooleanValue()) return *b;
  GetWorld().GetLog().Errorf("Remote value \"{}\" = \"{}\" is not a boolean; false used", key, value.text);
  return false;
}

int64_t RemoteConfigManager::GetIntValue(const std::string& key) const {
  engine::ConfigValue value = Service().GetValue(key);
  GetWorld().GetLog().Infof("The Source of value is {}", engine::NameOf(value.source));
  // As with booleans, a stored "0" is a valid result and leaves here; only the log line tells it
  // from the 0 given for unreadable text.
  if (auto i = value.LongValue()) return *i;
  GetWorld().GetLog().Errorf("Remote value \"{}\" = \"{}\" is not an integer; 0 used", key, value.text);
  return 0;
}

double RemoteConfigManager::GetDoubleValue(const std::string& key) const {
  engine::ConfigValue value = Service().GetValue(key);
  GetWorld().GetLog().Infof("The Source of value is {}", engine::NameOf(value.source));
  if (auto d = value.DoubleValue()) return *d;
  GetWorld().GetLog().Errorf("Remote value \"{}\" = \"{}\" is not a number; 0 used", key, value.text);
  return 0;
}

std::string RemoteConfigManager::GetStringValue(const std::string& key) const {
  engine::ConfigValue value = Service().GetValue(key);
  GetWorld().GetLog().Infof("The Source of value is {}", engine::NameOf(value.source));
  // Text needs no conversion that could fail, so this getter has no error branch and no default of
  // its own.
  return value.StringValue();
}

void RemoteConfigManager::Data() const {
  GetWorld().GetLog().Infof("On_Boarding_voice_test: {}", GetStringValue("On_Boarding_voice_test"));
}

ENGINE_REGISTER_TYPE(RemoteConfigManager, "RemoteConfigManager");
