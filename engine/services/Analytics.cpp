/*
 * Turns analytics calls into log lines and in-memory records, with answers and failures taken from
 * the OutsideServices outcomes. Events are written to the log and kept in events_, which
 * EventsNamed searches later. User properties and the crash user id are recorded with
 * OutsideServices before they are stored. The dependency check settles its status at once and
 * delivers it through a delayed Reply.
 */
#include "engine/services/Analytics.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {

// Appends `name=value` to line: strings quoted, numbers as the JSON files write them.
void Describe(const AnalyticsParam& p, std::string& line) {
  line += p.name;
  line += '=';
  // std::visit picks the overload for the type held, which keeps the types apart in the log: a
  // param coins holding the int64_t 5 gives coins=5, while the string 5 gives coins="5".
  struct {
    std::string& line;
    void operator()(const std::string& s) const {
      line += '"';
      line += s;
      line += '"';
    }
    void operator()(int64_t i) const { line += std::to_string(i); }
    void operator()(double d) const { line += FormatNumber(d); }
  } text{line};
  std::visit(text, p.value);
}

// CheckAndFixDependencies matches outcome text against this list through NameOf, so a new status
// has to be added both here and there to be recognised.
constexpr DependencyStatus kStatuses[] = {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
                                          DependencyStatus::UnavailableMissing,
                                          DependencyStatus::UnavailableUpdateRequired,
                                          DependencyStatus::UnavailableOther};

}  // namespace

const char* NameOf(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only for a value outside the enumerators, for example one made by a cast.
  return "UnavailableOther";
}

// The outcome is read now, not when the reply runs, so changing it during the delay does not alter
// this answer. The reply captures the status and done but not the service.
void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  OutsideServices& services = GetWorld().System<OutsideServices>();
  services.Record("analytics", "checkAndFixDependencies");
  const std::string name = services.Text("analytics", "dependencies", "Available");
  DependencyStatus status = DependencyStatus::UnavailableOther;
  bool known = false;
  for (DependencyStatus s : kStatuses)
    if (name == NameOf(s)) status = s, known = true;
  // The match is exact: "available" in lower case is not known, so it warns and reports
  // UnavailableOther.
  if (!known) GetWorld().GetLog().Warningf("Analytics outcome \"{}\" is not a dependency status; UnavailableOther used", name);
  services.Reply(services.Number("analytics", "checkSeconds", 0.1), [status, done = std::move(done)] {
    if (done) done(status);
  });
}

void AnalyticsService::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
  // Analytics event "name" {a="text", b=2}: built in one string, as drops send one per object.
  constexpr std::string_view kStart = "Analytics event \"";
  size_t size = kStart.size() + name.size() + 3;
  for (const AnalyticsParam& p : params) {
    const std::string* text = std::get_if<std::string>(&p.value);
    // The 5 covers the equals sign, two quotes and the separator; 24 is the room for a number,
    // where an int64_t takes at most 20 characters.
    size += p.name.size() + 5 + (text ? text->size() : 24);
  }
  std::string line;
  line.reserve(size);  // one allocation: the start alone is longer than a string holds in place
  line += kStart;
  line += name;
  line += "\" {";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i > 0) line += ", ";
    Describe(params[i], line);
  }
  line += '}';
  GetWorld().GetLog().Info(line);
  // Comes last because it moves name and params away, and the line above is built from them.
  events_.push_back({std::move(name), std::move(params)});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  OutsideServices& services = GetWorld().System<OutsideServices>();
  services.Record("analytics", "setUserProperty", {{"name", name}, {"value", value}});
  const std::string error = services.Text("analytics", "userPropertyError", "");
  // Thrown after the call is recorded but before the store, so a failed call shows in the record
  // while the property keeps its earlier value.
  if (!error.empty()) throw std::runtime_error(error);
  userProperties_[name] = value;
}

void AnalyticsService::SetCrashUserId(const std::string& id) {
  GetWorld().System<OutsideServices>().Record("analytics", "setCrashUserId", {{"id", id}});
  crashUserId_ = id;
}

// The pointers lead into events_, so they hold only until the next LogEvent, which may move the
// events, or Clear.
std::vector<const AnalyticsEvent*> AnalyticsService::EventsNamed(std::string_view name) const {
  std::vector<const AnalyticsEvent*> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(&e);
  return out;
}

}  // namespace engine
