#include "engine/window/FramePacer.h"

#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kStep = 1.0 / 60;

// A fake clock read at the given frame times; the steps each frame was given.
std::vector<int> StepsAt(FramePacer& pacer, const std::vector<double>& times) {
  std::vector<int> steps;
  for (double t : times) steps.push_back(pacer.StepsDue(t));
  return steps;
}

TEST(FramePacerTest, StepsFollowTheClockWithoutDrift) {
  struct Case {
    const char* what;
    double frameSeconds;
    int frames;
    int expectedSteps;  // over the frames after the first
  };
  const Case cases[] = {
      {"frames on the step", kStep, 600, 600},
      {"frames twice as fast as the step", kStep / 2, 1200, 600},
      {"frames at 144 Hz", 1.0 / 144, 1440, 600},
      {"frames at 50 Hz", 1.0 / 50, 500, 600},
      {"frames at 7/3 of the step", kStep * 7 / 3, 300, 700},
  };
  for (const Case& c : cases) {
    FramePacer pacer(kStep, 4);
    EXPECT_EQ(pacer.StepsDue(1000.0), 1) << c.what;  // the first frame shows at once
    int total = 0, most = 0;
    for (int i = 1; i <= c.frames; ++i) {
      const int steps = pacer.StepsDue(1000.0 + i * c.frameSeconds);
      total += steps;
      most = std::max(most, steps);
    }
    // Ten seconds of clock give ten seconds of game, give or take the step in progress.
    EXPECT_NEAR(total, c.expectedSteps, 1) << c.what;
    EXPECT_LE(most, 3) << c.what;
    EXPECT_EQ(pacer.DroppedSeconds(), 0) << c.what;
  }
}

TEST(FramePacerTest, ALateFrameCatchesUpAtMostTheClampAndDropsTheRest) {
  FramePacer pacer(kStep, 4);
  // On time, then a frame 2.5 steps late, then one a whole second late, then on time again.
  const std::vector<int> steps = StepsAt(pacer, {0, kStep, 2 * kStep, 4.5 * kStep, 5.5 * kStep, 6.5 * kStep,
                                                 6.5 * kStep + 1, 7.5 * kStep + 1, 8.5 * kStep + 1});
  EXPECT_EQ(steps, (std::vector<int>{1, 1, 1, 2, 1, 1, 4, 1, 1}));
  EXPECT_NEAR(pacer.DroppedSeconds(), 1 - 3.5 * kStep, 1e-6);  // the half step in hand went too
}

TEST(FramePacerTest, AClockThatGoesBackRunsNoStepsAndDoesNotRaceAfterwards) {
  FramePacer pacer(kStep, 4);
  const std::vector<int> steps = StepsAt(pacer, {10, 10 + kStep, 9, 9.5, 10 + 2 * kStep, 10 + 3 * kStep});
  EXPECT_EQ(steps, (std::vector<int>{1, 1, 0, 0, 1, 1}));
}

TEST(FramePacerTest, TellsHowLongToWaitForTheNextStep) {
  FramePacer pacer(kStep, 4);
  EXPECT_EQ(pacer.SecondsToNextStep(0), 0);
  pacer.StepsDue(0);
  EXPECT_NEAR(pacer.SecondsToNextStep(0), kStep, 1e-9);
  EXPECT_NEAR(pacer.SecondsToNextStep(kStep / 4), kStep * 3 / 4, 1e-9);
  pacer.StepsDue(kStep * 1.5);  // one step runs, half a step stays in hand
  EXPECT_NEAR(pacer.SecondsToNextStep(kStep * 1.5), kStep / 2, 1e-9);
  EXPECT_EQ(pacer.SecondsToNextStep(kStep * 3), 0);
}

TEST(FrameMeterTest, CountsFramesAndMeanWorkOverAboutOneSecond) {
  // Frame times in 64ths and 32nds of a second add up exactly.
  FrameMeter meter;
  EXPECT_FALSE(meter.FrameDone(5, 0.004));  // the first frame starts the count
  int updates = 0;
  for (int i = 1; i <= 64; ++i) updates += meter.FrameDone(5 + i / 64.0, i % 2 ? 0.002 : 0.006);
  EXPECT_EQ(updates, 1);
  EXPECT_NEAR(meter.FramesPerSecond(), 64, 1e-6);
  EXPECT_NEAR(meter.FrameMilliseconds(), 4, 1e-6);
  // A slower second replaces the figures, only once it is over.
  for (int i = 1; i < 32; ++i) EXPECT_FALSE(meter.FrameDone(6 + i / 32.0, 0.020));
  EXPECT_TRUE(meter.FrameDone(7, 0.020));
  EXPECT_NEAR(meter.FramesPerSecond(), 32, 1e-6);
  EXPECT_NEAR(meter.FrameMilliseconds(), 20, 1e-6);
}

}  // namespace
}  // namespace engine
