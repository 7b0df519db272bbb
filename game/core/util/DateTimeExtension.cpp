#include "game/core/util/DateTimeExtension.h"

#include <charconv>

#include "engine/core/World.h"

namespace Library::Extensions {

namespace {
// The seconds of 0001-01-01T00:00:00 and 9999-12-31T23:59:59 from the epoch.
constexpr int64_t kFirstSecond = -62135596800;
constexpr int64_t kLastSecond = 253402300799;
}  // namespace

DateTimeExtension::DateTime DateTimeExtension::FromUnixTime(int64_t seconds) {
  return Epoch + std::chrono::seconds(seconds);
}

DateTimeExtension::DateTime DateTimeExtension::FromUnixTime(std::string_view text, DateTime defaultDate) {
  // Integer text as the platform's parser reads it: blanks around it and a leading "+" are allowed.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return defaultDate;
  if (seconds < kFirstSecond || seconds > kLastSecond) {
    if (auto* world = engine::World::Current())
      world->GetLog().Errorf("Unix time {} is out of the range of dates", seconds);
    return defaultDate;
  }
  return FromUnixTime(seconds);
}

int64_t DateTimeExtension::ToUnixTime(DateTime date) {
  return std::chrono::duration_cast<std::chrono::seconds>(date - Epoch).count();
}

}  // namespace Library::Extensions
