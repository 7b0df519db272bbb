/*
 * Keeps configuration values in three maps and moves them between these in steps. SetDefaultsAsync
 * stores defaults at once, a successful fetch fills only fetched_, and ActivateAsync copies that
 * into active_, which GetValue reads ahead of the defaults. Fetched values therefore stay unseen
 * until they are activated. Values are held as text and converted when asked for, and completion
 * callbacks arrive through OutsideServices::Reply.
 */
#include "engine/services/RemoteConfigService.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/services/NetworkReachability.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {

constexpr const char* kSection = "remoteConfig";

std::string TextOf(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Tested before is_number, which is true for integers as well; this way they keep a plain
  // integer text that LongValue can read.
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number()) return FormatNumber(v.get<double>());
  // Objects, arrays and null are kept as their JSON text.
  return v.dump();
}

}  // namespace

const char* NameOf(ValueSource source) {
  switch (source) {
    case ValueSource::StaticValue: return "StaticValue";
    case ValueSource::DefaultValue: return "DefaultValue";
    case ValueSource::RemoteValue: return "RemoteValue";
  }
  return "StaticValue";
}

// Only these four exact texts are read, so "True" gives no value. A key set nowhere reads as
// false, but an empty text from the defaults or the server gives no value.
std::optional<bool> ConfigValue::BooleanValue() const {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0" || (source == ValueSource::StaticValue && text.empty())) return false;
  return std::nullopt;
}

std::optional<int64_t> ConfigValue::LongValue() const {
  if (source == ValueSource::StaticValue && text.empty()) return 0;
  int64_t out = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text has to be used up: "12" gives 12, while "12abc", " 12", an empty text and a
  // number too large for 64 bits give no value.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return out;
}

std::optional<double> ConfigValue::DoubleValue() const {
  // Follows the rules of LongValue, with 0.0 for a key set nowhere; "1e3" reads as 1000.
  if (source == ValueSource::StaticValue && text.empty()) return 0.0;
  double out = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return out;
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "setDefaults", {{"keys", std::to_string(defaults.size())}});
  // Replaces the whole set, so keys from an earlier call are dropped. The new defaults can be read
  // before done runs.
  defaults_ = std::move(defaults);
  services.Reply(0, std::move(done));
}

void RemoteConfigService::FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskStatus)> done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "fetch", {{"maxCacheAge", FormatNumber(maxCacheAgeSeconds)}});
  // Only the status changes here; the reason and times of the previous fetch stay until the reply
  // runs.
  info_.status = LastFetchStatus::Pending;
  services.Reply(services.Number(kSection, "fetchSeconds", 0.3), [this, done = std::move(done)] {
    OutsideServices& s = world_.System<OutsideServices>();
    const double now = world_.UnscaledTime();
    const double throttle = s.Number(kSection, "throttledSeconds", 3600);
    std::string outcome = s.Text(kSection, "fetch", "success");
    // Judged when the reply runs, not when the fetch was asked for, and being off line overrides
    // the configured outcome.
    if (!world_.System<NetworkReachability>().Online()) outcome = "failure";
    else if (outcome == "success" && s.Flag(kSection, "throttleRepeats", false) && lastSuccess_ >= 0 &&
             now < lastSuccess_ + throttle)
      outcome = "throttled";
    FetchTaskStatus task = FetchTaskStatus::Faulted;
    if (outcome == "success") {
      // Cleared first so that keys no longer on the server vanish; without a "values" object the
      // fetch still succeeds, with nothing in it.
      fetched_.clear();
      const nlohmann::json& section = s.Section(kSection);
      if (auto values = section.find("values"); values != section.end() && values->is_object())
        for (const auto& [key, value] : values->items()) fetched_[key] = TextOf(value);
      info_ = {LastFetchStatus::Success, FetchFailureReason::Invalid, 0, now};
      lastSuccess_ = now;
      task = FetchTaskStatus::Completed;
    } else if (outcome == "throttled") {
      info_.status = LastFetchStatus::Failure;
      info_.reason = FetchFailureReason::Throttled;
      // A configured "throttled" can come with no earlier success, and then the wait counts from
      // now.
      info_.throttledEndTime = lastSuccess_ >= 0 ? lastSuccess_ + throttle : now + throttle;
    } else if (outcome == "cancelled") {
      task = FetchTaskStatus::Canceled;
      info_.status = LastFetchStatus::Failure;
      info_.reason = FetchFailureReason::Error;
    } else if (outcome == "pending") {
      // The task completes although Info still says pending; fetched_ is left as it was.
      task = FetchTaskStatus::Completed;
      info_.status = LastFetchStatus::Pending;
    } else {
      // An unknown outcome fails like "failure", and task keeps its initial Faulted value.
      if (outcome != "failure") world_.GetLog().Warningf("Remote configuration outcome \"{}\" is unknown; the fetch fails", outcome);
      info_.status = LastFetchStatus::Failure;
      info_.reason = FetchFailureReason::Error;
    }
    if (done) done(task);
  });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "activate");
  // Compared before the copy, which would make the two equal. A second activation with no fetch
  // between them reports false.
  const bool changed = active_ != fetched_;
  active_ = fetched_;
  services.Reply(0, [changed, done = std::move(done)] {
    if (done) done(changed);
  });
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {ValueSource::RemoteValue, it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {ValueSource::DefaultValue, it->second};
  // The source tells a key that is set nowhere from one whose text is empty, which the typed
  // readers above rely on.
  return {ValueSource::StaticValue, ""};
}

}  // namespace engine
