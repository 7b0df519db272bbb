/*
 * Tells the time from the system clock plus an offset, or from a fixed point when one is set;
 * formatting and Unix seconds both go through Now.
 */
#include "engine/platform/Clock.h"

#include <ctime>
#include <vector>

namespace engine {

Clock::TimePoint Clock::Now() const {
  if (fixed_) return *fixed_;
  return std::chrono::system_clock::now() + offset_;
}

void Clock::AdvanceBy(std::chrono::system_clock::duration d) {
  // A fixed time hides the offset, so only the one in use is moved.
  if (fixed_) {
    *fixed_ += d;
  } else {
    offset_ += d;
  }
}

void Clock::UseRealTime() {
  fixed_.reset();
  offset_ = {};
  followsFrames_ = false;
}

void Clock::FollowFrames() {
  // Freezes the time reported right now, offset included, so the switch causes no jump.
  fixed_ = Now();
  followsFrames_ = true;
}

std::string Clock::Format(const char* strftimePattern) const {
  if (strftimePattern == nullptr || *strftimePattern == '\0') return {};
  const std::time_t t = std::chrono::system_clock::to_time_t(Now());
  std::tm local{};
  localtime_r(&t, &local);
  // strftime reports 0 both for "too small" and for an empty result, so grow a few times then stop.
  for (size_t size = 64; size <= 4096; size *= 4) {
    // Tries 64, 256, 1024 and 4096 characters; text too long for the last gives an empty string.
    std::vector<char> buffer(size);
    const size_t n = std::strftime(buffer.data(), buffer.size(), strftimePattern, &local);
    if (n > 0) return std::string(buffer.data(), n);
  }
  return {};
}

int64_t Clock::UnixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

}  // namespace engine
