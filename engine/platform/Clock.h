#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The local wall clock. Reads real time unless fixed or advanced, so tests can set the date.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint Now() const;
  void SetFixed(TimePoint t) { fixed_ = t; }
  // Moves a fixed clock on by d; on a real-time clock, adds d to every later reading.
  template <class Rep, class Period>
  void Advance(std::chrono::duration<Rep, Period> d) {
    AdvanceBy(std::chrono::duration_cast<std::chrono::system_clock::duration>(d));
  }
  void UseRealTime();
  // From now on the clock stands still between frames and moves on by each frame's unscaled time
  // (the world steps it), so runs of the same frames read the same times and durations.
  void FollowFrames();
  bool FollowsFrames() const { return followsFrames_; }

  // Now() in local time through a strftime pattern, e.g. "%Y-%m-%d".
  std::string Format(const char* strftimePattern) const;
  int64_t UnixSeconds() const;

 private:
  void AdvanceBy(std::chrono::system_clock::duration d);

  std::optional<TimePoint> fixed_;
  std::chrono::system_clock::duration offset_{0};
  bool followsFrames_ = false;
};

}  // namespace engine
