/*
 * Starts the analytics service through an asynchronous dependency check and sends events assembled
 * by a fluent Builder. Success of the check sets IsReady and then starts remote configuration;
 * failure is only logged. The Builder does not consult IsReady: it cleans the event and parameter
 * names, collects the values and hands them over once. Its optional parameter list doubles as the
 * "not yet sent" mark. Calls that need the current world do nothing when there is none.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/config/PlayerInfo.h"
#include "game/services/config/RemoteConfigManager.h"
#include "game/services/plugin/PluginManager.h"

namespace QuilletPlugin::Modules::Analytics {

namespace {

// Length of the UTF-8 white-space character that starts at text[i], or 0 when there is none there.
// White space: tab to carriage return, blank, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000.
size_t WhiteSpaceAt(std::string_view text, size_t i) {
  // Positions past the end read as 0, which matches no continuation byte below, so a character cut
  // off at the end of the text counts as no white space.
  auto byte = [&](size_t k) { return k < text.size() ? static_cast<uint8_t>(text[k]) : 0; };
  uint8_t b0 = byte(i);
  if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) return 1;
  if (b0 == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;
  if (b0 == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) return 3;
  if (b0 == 0xE2 && byte(i + 1) == 0x80) {
    uint8_t b2 = byte(i + 2);
    // The last byte selects the character: E2 80 83 is U+2003 and falls in the 80 to 8A range,
    // while E2 80 94, a dash, matches nothing and gives 0.
    if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;
  }
  if (b0 == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) return 3;
  if (b0 == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;
  return 0;
}

// Length of the white-space character that ends at text[end - 1], or 0.
size_t WhiteSpaceBefore(std::string_view text, size_t end) {
  // The start of the last character is unknown, so lengths 1 to 3 are tried, and one counts only
  // if the character found fills it exactly. For a text ending in E2 80 83, lengths 1 and 2 find
  // nothing and length 3 returns 3.
  for (size_t len = 1; len <= 3 && len <= end; ++len)
    if (WhiteSpaceAt(text, end - len) == len) return len;
  return 0;
}

}  // namespace

AnalyticsManager::AnalyticsManager() : alive_(std::make_shared<bool>(true)) {}
AnalyticsManager::~AnalyticsManager() = default;

engine::Routine AnalyticsManager::Init() {
  // IsReady turns true only when the check answers, so a second Init before that starts another
  // check.
  if (!IsReady) InitAnalyticsService();
  co_return;
}

engine::Routine AnalyticsManager::ReInit() {
  InitAnalyticsService();
  co_await engine::WaitNextFrame();
}

void AnalyticsManager::InitAnalyticsService() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // The weak pointer expires together with the module, which lets the callback test for it before
  // touching this.
  std::weak_ptr<bool> alive = alive_;
  world->System<engine::AnalyticsService>().CheckAndFixDependencies([this, alive](engine::DependencyStatus status) {
    if (alive.expired()) return;
    // The status is recorded before the branch, so LastStatus also reports a failed check.
    status_ = status;
    if (status != engine::DependencyStatus::Available) {
      LogError("Could not resolve all analytics dependencies: {0}", engine::NameOf(status));
      return;
    }
    // Readiness is set before remote configuration starts, so code run from there already finds
    // the module ready. The plugin manager or its configuration may be absent; readiness does not
    // depend on either.
    IsReady = true;
    Core::PluginManager* plugin = Core::PluginManager::Instance();
    if (RemoteConfigManager* config = plugin ? plugin->RemoteConfig() : nullptr) config->InitializeRemoteConfig();
  });
}

void AnalyticsManager::InitCrashReporter() {
  engine::World* world = engine::World::Current();
  const ::PlayerInfo* player = ::PlayerInfo::GetPlayerInfo();
  if (world && player) world->System<engine::AnalyticsService>().SetCrashUserId(player->userID);
}

void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& property) {
  Core::PluginManager::Log("User Property : " + propertyName + " Property :" + property);
  engine::World* world = engine::World::Current();
  if (!world) return;
  // Analytics must not interrupt the game, so an exception from the service ends here as a log
  // line.
  try {
    world->System<engine::AnalyticsService>().SetUserProperty(propertyName, property);
  } catch (const std::exception& e) {
    world->GetLog().Errorf("User property {} not set: {}", propertyName, e.what());
  }
}

void AnalyticsManager::WriteLog(bool error, const std::string& text) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  if (error) world->GetLog().Error(text);
  else world->GetLog().Info(text);
}

std::string AnalyticsManager::Builder::RemoveSpaces(std::string_view data) {
  // Most names are plain ASCII words: without a blank, a control or a byte of a longer character
  // in them there is nothing to trim or turn.
  if (std::all_of(data.begin(), data.end(), [](char c) { return c > ' ' && static_cast<uint8_t>(c) < 0x80; }))
    return std::string(data);
  // Both ends are trimmed by whole characters, never by single bytes, which would break UTF-8. For
  // a no-break space, "Level Start" and a blank, begin moves by 2 and end by 1, leaving
  // "Level_Start".
  size_t begin = 0, end = data.size();
  // A text of nothing but white space moves begin up to end, and the result is an empty name.
  while (begin < end) {
    size_t n = WhiteSpaceAt(data, begin);
    if (n == 0 || begin + n > end) break;
    begin += n;
  }
  while (end > begin) {
    size_t n = WhiteSpaceBefore(data, end);
    if (n == 0 || end - n < begin) break;
    end -= n;
  }
  std::string out(data.substr(begin, end - begin));
  // Only the plain blank is replaced, one for one: two blanks give two underscores, and an inner
  // tab or no-break space stays as it is.
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

// The list starts present but empty, which differs from absent: an event without parameters can be
// sent, while a spent builder cannot.
AnalyticsManager::Builder::Builder(std::string_view eventName)
    : name(RemoveSpaces(eventName)), parameters(std::vector<engine::AnalyticsParam>{}) {
  parameters->reserve(2);  // most events carry two parameters: one allocation
}

AnalyticsManager::Builder& AnalyticsManager::Builder::Add(std::string_view paramName, std::string value) {
  return AddParam(paramName, std::move(value));
}

AnalyticsManager::Builder& AnalyticsManager::Builder::Add(std::string_view paramName, double value) {
  return AddParam(paramName, value);
}

AnalyticsManager::Builder& AnalyticsManager::Builder::AddInteger(std::string_view paramName, int64_t value) {
  return AddParam(paramName, value);
}

AnalyticsManager::Builder& AnalyticsManager::Builder::AddParam(std::string_view paramName,
                                                               engine::AnalyticsParam::Value value) {
  if (!parameters) {
    if (auto* world = engine::World::Current())
      world->GetLog().Warningf("Analytics event \"{}\" was already sent; parameter \"{}\" ignored", name, paramName);
    return *this;
  }
  // Only the parameter's name is cleaned; a text value keeps its blanks. Repeated names are not
  // merged, so each call appends an entry.
  parameters->push_back({RemoveSpaces(paramName), std::move(value)});
  return *this;
}

void AnalyticsManager::Builder::Send() {
  auto* world = engine::World::Current();
  if (!parameters) {
    if (world) world->GetLog().Warningf("Analytics event \"{}\" was already sent; not sent again", name);
    return;
  }
  std::vector<engine::AnalyticsParam> sent = std::move(*parameters);
  // Moving the vector out leaves the optional still holding a value, so this reset is what marks
  // the builder as spent.
  parameters.reset();
  // Without a world the event is dropped, and since the list is already gone, a later Send only
  // warns.
  if (!world) return;
  world->System<engine::AnalyticsService>().LogEvent(name, std::move(sent));
}

}  // namespace QuilletPlugin::Modules::Analytics

ENGINE_REGISTER_TYPE(QuilletPlugin::Modules::Analytics::AnalyticsManager, "AnalyticsManager");
