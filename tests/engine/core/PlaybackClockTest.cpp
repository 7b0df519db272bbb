/*
 * Drives a playback clock by hand with made-up frame numbers and steps. Advance takes the step,
 * speed, frame number, clip length and a loop flag, and returns true when the end is reached. Time
 * is checked after each kind of change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/PlaybackClock.h"

using engine::PlaybackClock;

namespace {

TEST(PlaybackClockTest, TheStartFrameDoesNotCountAndPauseHolds) {
  PlaybackClock clock;
  clock.Restart(5);
  EXPECT_FALSE(clock.Advance(0.5, 1, 5, 2, false));
  EXPECT_EQ(clock.Time(), 0);
  // Frame 6 is past the start frame 5, so the step counts: 0.5 at speed 2 gives 1.
  clock.Advance(0.5, 2, 6, 2, false);
  EXPECT_DOUBLE_EQ(clock.Time(), 1);
  clock.Pause();
  EXPECT_FALSE(clock.IsPlaying());
  EXPECT_TRUE(clock.Running());
  clock.Advance(0.5, 1, 7, 2, false);
  EXPECT_DOUBLE_EQ(clock.Time(), 1);
  clock.Start(8);
  EXPECT_TRUE(clock.IsPlaying());
  EXPECT_DOUBLE_EQ(clock.Time(), 1) << "Start runs on from where the time stands";
}

TEST(PlaybackClockTest, EndsStopAtTheLengthOrWrapRound) {
  PlaybackClock once;
  once.Start(0);
  EXPECT_TRUE(once.Advance(1.0 - 1e-9, 1, 1, 1, false)) << "a step that lands within the slack ends it";
  EXPECT_FALSE(once.Running());
  EXPECT_EQ(once.Time(), 1);
  EXPECT_FALSE(once.Advance(1, 1, 2, 1, false));

  PlaybackClock looping;
  looping.Start(0);
  EXPECT_TRUE(looping.Advance(1.25, 1, 1, 1, true));
  EXPECT_TRUE(looping.Running());
  EXPECT_NEAR(looping.Time(), 0.25, 1e-12);
  // 0.25 + 0.75 - 1e-9 falls a hair short of 1, which counts as a full round.
  EXPECT_TRUE(looping.Advance(0.75 - 1e-9, 1, 2, 1, true));
  EXPECT_EQ(looping.Time(), 0) << "a wrap that lands just short of the end starts over";
}

TEST(PlaybackClockTest, SetTimeIsClampedToTheClip) {
  PlaybackClock clock;
  clock.SetTime(5, 2);
  EXPECT_EQ(clock.Time(), 2);
  clock.SetTime(-1, 2);
  EXPECT_EQ(clock.Time(), 0);
  clock.SetTime(1, 2);
  clock.SetTime(std::nan(""), 2);
  EXPECT_EQ(clock.Time(), 0);
}

}  // namespace
