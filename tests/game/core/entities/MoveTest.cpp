#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "support/HubWorld.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/LerpFunction.h"

namespace {

using Library::LerpFunction;

class MoveTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    probe = AddProbe("Mover", {0, 0, 0});
  }
  std::shared_ptr<LerpFunction> Counting(std::shared_ptr<LerpFunction> lerp) {
    lerp->OnFinish.Add([this](Core::Entities::IObject*) { ++finished; });
    return lerp;
  }
  // Steps until the probe's move has ended (at most 100 frames) and gives the frames it took.
  int FramesUntilStill() {
    int frames = 0;
    while (probe->MoveRoutine() && frames < 100) {
      Step();
      ++frames;
    }
    return frames;
  }

  hub_test::HubProbe* probe = nullptr;
  int finished = 0;
};

TEST_F(MoveTest, AStepOfOneWithTheSoundTakesThreeTicks) {
  auto lerp = Counting(LerpFunction::GetLerpFunction(engine::easing::Linear, 1.5f, std::nullopt));
  lerp->playGroundHitSound = true;
  probe->MoveTo(4, 2, -3, lerp, false);
  EXPECT_EQ(probe->Position(), (engine::Vec3{0, 0, -3}));  // tick 1 at alpha 0, z at once
  Step();
  EXPECT_EQ(probe->groundHits, 1);  // tick 2 at the target sounds and does not finish
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(probe->Position(), (engine::Vec3{4, 2, -3}));
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(probe->MoveRoutine());
}

TEST_F(MoveTest, TheLandingMoveTakes35FramesAndSoundsOnTheFourteenthTick) {
  auto lerp = Counting(LerpFunction::GetGroundHitFunction());
  probe->MoveTo(0, -5, 0, lerp, false);
  int soundTick = 0;
  for (int tick = 2; tick <= 40 && finished == 0; ++tick) {
    Step();
    if (probe->groundHits == 1 && soundTick == 0) soundTick = tick;
  }
  EXPECT_EQ(soundTick, 14);
  EXPECT_EQ(probe->groundHits, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(world().FrameCount(), 34);  // ticks 2..35 each took a frame
  EXPECT_NEAR(probe->Position().y, -5, 1e-5);
}

// A move without a description is linear with a step of 5 x the time of the frame it starts after.
struct FirstFrameCase {
  const char* name;
  double frameSeconds;
  int minFrames, maxFrames;
};

void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.name; }

class MoveFirstFrameTest : public MoveTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(MoveFirstFrameTest, WithoutADescriptionTheStepComesFromTheFirstFrame) {
  const FirstFrameCase& c = GetParam();
  world().Step(c.frameSeconds);
  probe->MoveTo(6, 0, 0, nullptr, false);
  int frames = FramesUntilStill();
  EXPECT_GE(frames, c.minFrames);
  EXPECT_LE(frames, c.maxFrames);
  EXPECT_NEAR(probe->Position().x, 6, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    FirstFrames, MoveFirstFrameTest,
    ::testing::Values(
        // Step 5 x 1/60: ceil(12) + 1 ticks, one more when the float sum falls short.
        FirstFrameCase{"AnOrdinaryFrame", 1.0 / 60, 12, 13},
        // A frame of 0.1 s: step 0.5, so a move started in a long frame finishes in fewer ticks.
        FirstFrameCase{"ALongFrame", 0.1, 2, 2}),
    [](const ::testing::TestParamInfo<FirstFrameCase>& info) { return std::string(info.param.name); });

TEST_F(MoveTest, MovesWithNoStepStillArrive) {
  // Before the first frame the frame time is 0; a description may also carry a step of 0.
  for (auto lerp : {std::shared_ptr<LerpFunction>(), LerpFunction::GetLerpFunction(engine::easing::Linear, 0.0f, std::nullopt)}) {
    finished = 0;
    probe->MoveTo(3, 1, 0, lerp ? Counting(lerp) : nullptr, false);
    Step(30);
    EXPECT_NEAR(probe->Position().x, 3, 1e-5) << (lerp ? "step 0" : "no description");
    EXPECT_FALSE(probe->MoveRoutine());
  }
}

TEST_F(MoveTest, ANewMoveReplacesTheRunningOneWhoseCallbacksNeverRun) {
  int firstDone = 0;
  auto first = LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt);
  first->OnFinish.Add([&](Core::Entities::IObject*) { ++firstDone; });
  probe->MoveTo(10, 0, 0, first, false);
  Step(3);
  auto second = Counting(LerpFunction::GetLerpFunction(engine::easing::Linear, 0.5f, std::nullopt));
  probe->MoveTo(-2, 0, 0, second, false);
  Step(30);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(probe->Position().x, -2, 1e-5);
}

TEST_F(MoveTest, CallbacksRunOnceInTheOrderAdded) {
  std::string order;
  auto lerp = LerpFunction::GetLerpFunction(engine::easing::Linear, 0.5f, std::nullopt);
  lerp->OnFinish.Add([&](Core::Entities::IObject* o) { order += o == probe ? "a" : "?"; });
  lerp->OnFinish.Add([&](Core::Entities::IObject*) { order += "b"; });
  probe->MoveTo(1, 1, 0, lerp, true);
  Step(10);
  EXPECT_EQ(order, "ab");
}

TEST_F(MoveTest, OvershootingCurvesRestExactlyAtTheTarget) {
  for (auto ease : {engine::easing::EaseOutBounce, engine::easing::EaseOutBack, engine::easing::EaseOutElastic}) {
    probe->MoveTo(3, 7, 0, Counting(LerpFunction::GetLerpFunction(ease, 0.07f, std::nullopt)), false);
    Step(30);
    EXPECT_FLOAT_EQ(probe->Position().x, 3);
    EXPECT_FLOAT_EQ(probe->Position().y, 7);
    probe->SetPosition({0, 0, 0});
  }
}

TEST_F(MoveTest, AWaitBetweenTicksSpacesThem) {
  auto lerp = Counting(LerpFunction::GetLerpFunction(engine::easing::Linear, 0.5f, 0.5f));
  probe->MoveTo(2, 0, 0, lerp, false);
  Step(29);
  EXPECT_NEAR(probe->Position().x, 0, 1e-5);
  Step(2);
  EXPECT_NEAR(probe->Position().x, 1, 1e-5);
  Step(40);
  EXPECT_EQ(finished, 1);
}

TEST_F(MoveTest, AnInactiveObjectIsPlacedAtOnceWithoutCallbacks) {
  probe->Owner().SetActive(false);
  probe->MoveTo(5, 5, 5, Counting(LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt)), false);
  EXPECT_EQ(probe->transform().Position(), (engine::Vec3{5, 5, 5}));
  Step(20);
  EXPECT_EQ(finished, 0);
}

}  // namespace
