#include "engine/services/Analytics.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {

std::string Describe(const AnalyticsParam& p) {
  struct {
    std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return FormatNumber(d); }
  } text;
  return p.name + "=" + std::visit(text, p.value);
}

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
  return "UnavailableOther";
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  OutsideServices& services = GetWorld().System<OutsideServices>();
  services.Record("analytics", "checkAndFixDependencies");
  const std::string name = services.Text("analytics", "dependencies", "Available");
  DependencyStatus status = DependencyStatus::UnavailableOther;
  bool known = false;
  for (DependencyStatus s : kStatuses)
    if (name == NameOf(s)) status = s, known = true;
  if (!known) GetWorld().GetLog().Warningf("Analytics outcome \"{}\" is not a dependency status; UnavailableOther used", name);
  services.Reply(services.Number("analytics", "checkSeconds", 0.1), [status, done = std::move(done)] {
    if (done) done(status);
  });
}

void AnalyticsService::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
  std::vector<std::string> parts;
  parts.reserve(params.size());
  for (const auto& p : params) parts.push_back(Describe(p));
  GetWorld().GetLog().Infof("Analytics event \"{}\" {{{}}}", name, fmt::join(parts, ", "));
  events_.push_back({std::move(name), std::move(params)});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  OutsideServices& services = GetWorld().System<OutsideServices>();
  services.Record("analytics", "setUserProperty", {{"name", name}, {"value", value}});
  const std::string error = services.Text("analytics", "userPropertyError", "");
  if (!error.empty()) throw std::runtime_error(error);
  userProperties_[name] = value;
}

void AnalyticsService::SetCrashUserId(const std::string& id) {
  GetWorld().System<OutsideServices>().Record("analytics", "setCrashUserId", {{"id", id}});
  crashUserId_ = id;
}

std::vector<const AnalyticsEvent*> AnalyticsService::EventsNamed(std::string_view name) const {
  std::vector<const AnalyticsEvent*> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(&e);
  return out;
}

}  // namespace engine
