#include "engine/services/Analytics.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"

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

}  // namespace

void AnalyticsService::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
  std::vector<std::string> parts;
  parts.reserve(params.size());
  for (const auto& p : params) parts.push_back(Describe(p));
  GetWorld().GetLog().Infof("Analytics event \"{}\" {{{}}}", name, fmt::join(parts, ", "));
  events_.push_back({std::move(name), std::move(params)});
}

std::vector<const AnalyticsEvent*> AnalyticsService::EventsNamed(std::string_view name) const {
  std::vector<const AnalyticsEvent*> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(&e);
  return out;
}

}  // namespace engine
