/*
 * Runs coroutine routines on a host component inside a test world and checks on which frame each
 * one resumes. Host's routines write marks such as "tick@3" into its trace, and the tests step the
 * world and compare that list. StartRoutine runs a body up to its first wait at once, so opening
 * marks carry the frame count from before the step. Other tests count the routines left after a
 * stop, a destroyed host or a deactivation.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using engine::Routine;
using engine::RoutineHandle;
using testing::ElementsAre;

namespace {

// Hosts routines and writes what they did, with the frame number, into a list.
class Host : public engine::Component {
 public:
  std::vector<std::string> trace;

  void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(GetWorld().FrameCount())); }

  Routine WaitScaled(double seconds) {
    Mark("begin");
    co_await engine::WaitSeconds(seconds);
    Mark("end");
  }
  Routine WaitUnscaled(double seconds) {
    co_await engine::WaitUnscaledSeconds(seconds);
    Mark("unscaled");
  }
  Routine Inner() {
    Mark("inner-begin");
    co_await engine::WaitNextFrame();
    Mark("inner-end");
  }
  Routine Outer() {
    Mark("outer-begin");
    co_await Inner();
    Mark("outer-end");
  }
  Routine Loop() {
    for (;;) {
      Mark("tick");
      co_await engine::WaitNextFrame();
    }
  }
  Routine UntilFlag() {
    // The conditions read flag through this, so the host must outlive the wait.
    co_await engine::WaitUntil([this] { return flag; });
    Mark("until");
    co_await engine::WaitWhile([this] { return flag; });
    Mark("while");
  }
  Routine EndOfFrame() {
    co_await engine::WaitEndOfFrame();
    Mark("eof");
  }
  // The operation is taken by value: the coroutine frame keeps its own shared pointer, so the
  // operation lives on while the routine is suspended.
  Routine ForOperation(std::shared_ptr<engine::AsyncOperation> op) {
    co_await engine::WaitFor(op);
    Mark("op");
  }
  Routine ForRoutine(RoutineHandle other) {
    co_await engine::WaitFor(other);
    Mark("other-done");
  }
  // This adds a mark in each frame the host gets, which is why most tests filter the trace; the
  // end-of-frame test needs it to see the order.
  void OnLateFrame() override { Mark("late"); }

  bool flag = false;
};

class RoutineTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = world().CreateObject("Host")->AddComponent<Host>();
  }
  // Returns a copy of the trace less the entries that begin with the given text; rfind with
  // position 0 matches at the start alone, so "late" drops "late@2".
  std::vector<std::string> Without(const std::string& what) {
    std::vector<std::string> out;
    for (auto& t : host->trace)
      if (t.rfind(what, 0) != 0) out.push_back(t);
    return out;
  }
  Host* host = nullptr;
};

TEST_F(RoutineTest, ShortWaitsResumeNextFrame) {
  // A frame lasts 1/60 s, about 0.0167, so both waits are over by the next frame. Even a wait of 0
  // does not go on within the same frame.
  for (double wait : {0.0, 0.01}) {
    host->trace.clear();
    host->StartRoutine(host->WaitScaled(wait));
    Step();
    EXPECT_THAT(Without("late"), ElementsAre("begin@" + std::to_string(world().FrameCount() - 1),
                                             "end@" + std::to_string(world().FrameCount())))
        << "wait " << wait;
  }
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndUnscaledDoesNot) {
  world().SetTimeScale(0.5);
  host->StartRoutine(host->WaitScaled(1.0));
  host->StartRoutine(host->WaitUnscaled(1.0));
  // One second is 60 frames. At time scale 0.5 those give half a scaled second, so the scaled wait
  // of 1.0 needs 120 frames.
  world().StepSeconds(1.0);
  EXPECT_THAT(Without("late"), ElementsAre("begin@0", "unscaled@60"));
  world().StepSeconds(1.0);
  EXPECT_THAT(Without("late"), ElementsAre("begin@0", "unscaled@60", "end@120"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  host->StartRoutine(host->Outer());
  // No frame has run yet, so there are no late marks to filter out.
  EXPECT_THAT(host->trace, ElementsAre("outer-begin@0", "inner-begin@0"));
  Step();
  EXPECT_THAT(Without("late"), ElementsAre("outer-begin@0", "inner-begin@0", "inner-end@1", "outer-end@1"));
  EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  RoutineHandle a = host->StartRoutine(host->Loop());
  host->StartRoutine(host->Loop());
  Step();
  EXPECT_EQ(world().Routines().Count(), 2u);
  host->StopRoutine(a);
  EXPECT_FALSE(world().Routines().IsRunning(a));
  Step();
  EXPECT_EQ(world().Routines().Count(), 1u);
  host->StopAllRoutines();
  // Cleared after the stop, so a tick found below could come only from a routine that outlived it.
  host->trace.clear();
  Step();
  EXPECT_THAT(Without("late"), ElementsAre());
}

TEST_F(RoutineTest, RoutineEndsWithItsHost) {
  host->StartRoutine(host->Loop());
  // The owner is fetched while the host is alive; host is not used again once its object is
  // destroyed.
  engine::SceneObject* owner = &host->Owner();
  world().Destroy(owner);
  Step();
  EXPECT_EQ(world().Routines().Count(), 0u);
  Step();
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutines) {
  host->StartRoutine(host->Loop());
  host->Owner().SetActive(false);
  Step();
  EXPECT_EQ(world().Routines().Count(), 0u);
  EXPECT_FALSE(host->StartRoutine(host->Loop())) << "an inactive host cannot start routines";
}

TEST_F(RoutineTest, ConditionWaits) {
  host->StartRoutine(host->UntilFlag());
  // The condition stays false through frames 1 to 3, so the first mark comes in frame 4, after the
  // flag is set.
  Step(3);
  EXPECT_THAT(Without("late"), ElementsAre());
  host->flag = true;
  Step();
  EXPECT_THAT(Without("late"), ElementsAre("until@4"));
  host->flag = false;
  Step();
  EXPECT_THAT(Without("late"), ElementsAre("until@4", "while@5"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateHooksOfTheSameFrame) {
  Step();
  host->trace.clear();
  struct Starter : engine::Component {
    Host* h = nullptr;
    bool done = false;
    void OnFrame() override {
      if (!done) h->StartRoutine(h->EndOfFrame());
      done = true;
    }
  };
  // Setting h after AddComponent is early enough, as OnFrame first runs in the Step below.
  host->Owner().AddComponent<Starter>()->h = host;
  Step();  // Starter starts this frame
  EXPECT_THAT(host->trace, ElementsAre("late@2", "eof@2"));
}

TEST_F(RoutineTest, WaitsForOperationsAndOtherRoutines) {
  auto op = std::make_shared<engine::AsyncOperation>();
  host->StartRoutine(host->ForOperation(op));
  RoutineHandle loop = host->StartRoutine(host->Loop());
  host->StartRoutine(host->ForRoutine(loop));
  Step(2);
  EXPECT_THAT(Without("late"), testing::Not(testing::Contains("op@2")));
  op->Complete();
  // Stopping a routine counts as its end for those waiting on it: Loop never returns by itself,
  // yet the waiter resumes in the next frame.
  host->StopRoutine(loop);
  host->trace.clear();
  Step();
  EXPECT_THAT(Without("late"), ElementsAre("op@3", "other-done@3"));
}

TEST_F(RoutineTest, RoutineFramesAreFreedWhenTheWorldEnds) {
  host->StartRoutine(host->Loop());
  // Loop is still suspended at this point, so its frame has to be released by the world's
  // teardown.
  world_.reset();  // must not leak or touch freed hosts (checked by the sanitizers)
}

}  // namespace
