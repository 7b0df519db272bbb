#include "engine/platform/Clock.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono;

TEST(ClockTest, FixedClockAdvancesAndFormats) {
  Clock clock;
  const auto t = system_clock::from_time_t(1700000000);
  clock.SetFixed(t);
  EXPECT_EQ(clock.Now(), t);
  EXPECT_EQ(clock.UnixSeconds(), 1700000000);
  clock.Advance(hours(24));
  clock.Advance(milliseconds(1500));
  EXPECT_EQ(clock.UnixSeconds(), 1700000000 + 86400 + 1);
  // Local-time formatting: check it against the C library's own view of the same instant.
  std::time_t tt = system_clock::to_time_t(clock.Now());
  std::tm local{};
  localtime_r(&tt, &local);
  char expected[32];
  std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &local);
  EXPECT_EQ(clock.Format("%Y-%m-%d %H:%M:%S"), expected);
  EXPECT_EQ(clock.Format(""), "");
}

TEST(ClockTest, RealTimeClockCanBeOffset) {
  Clock clock;
  const auto before = system_clock::now();
  clock.Advance(hours(48));
  EXPECT_GE(clock.Now(), before + hours(48));
  clock.UseRealTime();
  EXPECT_LT(clock.Now(), before + hours(1));
}

}  // namespace
}  // namespace engine
