#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace Library::Extensions {

// Dates as Unix times; no time zone conversion anywhere.
struct DateTimeExtension {
  using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

  // 1 January 1970, 00:00:00.
  static constexpr DateTime Epoch{};

  // The epoch plus that many seconds.
  static DateTime FromUnixTime(int64_t seconds);
  // The text read as signed 64-bit seconds; the default when it does not parse, or (logged) when
  // the date falls outside the years 1 to 9999.
  static DateTime FromUnixTime(std::string_view text, DateTime defaultDate);
  // Whole seconds from the epoch to the date, fractions cut toward zero.
  static int64_t ToUnixTime(DateTime date);
};

}  // namespace Library::Extensions
