#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// One named value of an analytics event.
struct AnalyticsParam {
  using Value = std::variant<std::string, int64_t, double>;
  std::string name;
  Value value;
  bool operator==(const AnalyticsParam&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;  // in the order they were added; names may repeat
};

// What the analytics platform's dependency check reports.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdateRequired,
                              UnavailableOther };
const char* NameOf(DependencyStatus status);

// Stand-in for the analytics service: takes events with typed parameters, writes each to the log and
// keeps them all so tests and the runner can see what was sent. Names and values pass unchanged.
// Its dependency check answers on the main thread as the outcomes say, section "analytics":
//   "dependencies"       "Available" (default) or one of the unavailable statuses by name
//   "checkSeconds"       number, default 0.1
//   "userPropertyError"  text: when set, setting a user property throws std::runtime_error with it
class AnalyticsService : public EngineSystem {
 public:
  explicit AnalyticsService(World& world) : EngineSystem(world, SystemPhase::Passive) {}

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

  void LogEvent(std::string name, std::vector<AnalyticsParam> params);
  // A user property; throws std::runtime_error when the outcomes say the service fails.
  void SetUserProperty(const std::string& name, const std::string& value);
  // The crash reporter's user id.
  void SetCrashUserId(const std::string& id);

  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  // The events sent under a name, oldest first.
  std::vector<const AnalyticsEvent*> EventsNamed(std::string_view name) const;
  void Clear() { events_.clear(); }
  const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
  const std::string& CrashUserId() const { return crashUserId_; }

 private:
  std::vector<AnalyticsEvent> events_;
  std::map<std::string, std::string> userProperties_;
  std::string crashUserId_;
};

}  // namespace engine
