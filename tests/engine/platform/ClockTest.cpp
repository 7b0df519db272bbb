/*
 * Checks the three ways a Clock gets its time: a fixed instant moved by hand, the system time plus
 * an offset, and the frames of a World.
 */
#include "engine/platform/Clock.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/World.h"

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
  // The clock is now 1.5 seconds past the full day; whole seconds drop the fraction, which leaves
  // 1700086401.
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
  // Going back to real time must also drop the 48 hour offset, or this would be two days ahead.
  EXPECT_LT(clock.Now(), before + hours(1));
}

TEST(ClockTest, AClockFollowingTheFramesMovesOnlyWithThem) {
  World world;
  Clock& clock = world.LocalClock();
  clock.SetFixed(system_clock::from_time_t(1700000000));
  clock.FollowFrames();
  const auto start = clock.Now();
  EXPECT_EQ(clock.Now(), start) << "no frame, no time";
  world.StepFrames(60);
  EXPECT_NEAR(duration<double>(clock.Now() - start).count(), 1.0, 1e-6);
  world.SetTimeScale(0);
  world.StepFrames(30);
  // 90 frames at 60 per second make 1.5 seconds, the last 30 counting although the time scale is
  // 0.
  EXPECT_NEAR(duration<double>(clock.Now() - start).count(), 1.5, 1e-6) << "unscaled time";
  clock.UseRealTime();
  EXPECT_FALSE(clock.FollowsFrames());
}

}  // namespace
}  // namespace engine
