/*
 * Covers single tweens: timing, callbacks, loops, delay, pausing, killing, targets, transforms and
 * waiting in routines. Watch hangs counters on a tween and FloatTween makes a linear one over
 * Probe::value, so expected values follow directly from the number of frames stepped at 60 a
 * second. A tween made by a test does nothing until the next Step. Handles are copied freely into
 * callbacks and routines and refer to the same tween, and calls on an ended one have no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// A tweened number with counters for each callback.
struct Probe {
  float value = 0;
  int starts = 0, updates = 0, steps = 0, completes = 0;
  // Stays at -1 until the tween completes, then holds the frame number.
  int64_t completedAt = -1;
};

class TweenTest : public testing_support::WorldTest {
 protected:
  engine::Tweens& tweens() { return world().System<engine::Tweens>(); }

  // The callbacks share ownership of the probe, so it outlives a tween that is still running when
  // the test lets go of it. Setting one of these callbacks again later replaces the counter set
  // here.
  TweenHandle Watch(TweenHandle h, std::shared_ptr<Probe> p) {
    engine::World* w = &world();
    return h.OnStart([p] { ++p->starts; })
        .OnUpdate([p] { ++p->updates; })
        .OnStepComplete([p] { ++p->steps; })
        .OnComplete([p, w] {
          ++p->completes;
          p->completedAt = w->FrameCount();
        });
  }

  // Linear easing is the starting point; a test that wants another curve sets it on the returned
  // handle.
  TweenHandle FloatTween(std::shared_ptr<Probe> p, float end, double seconds) {
    return Watch(tweens()
                     .To([p] { return p->value; }, [p](float v) { p->value = v; }, end, seconds)
                     .SetEase(Ease::Linear),
                 p);
  }
};

TEST_F(TweenTest, RunsOnTheFrameClockWithCallbacks) {
  auto p = std::make_shared<Probe>();
  // Going to 60 in 60 frames makes the value equal to the number of frames stepped.
  TweenHandle h = FloatTween(p, 60, 1.0);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(p->starts, 0);  // nothing happens before the first frame

  Step();
  EXPECT_NEAR(p->value, 1, 1e-4);
  EXPECT_EQ(p->starts, 1);
  Step(29);
  EXPECT_NEAR(p->value, 30, 1e-3);
  EXPECT_EQ(p->completes, 0);
  Step(30);
  EXPECT_FLOAT_EQ(p->value, 60);
  // The completing frame sends an update too, which makes 60 and not 59.
  EXPECT_EQ(p->updates, 60);
  // A tween without loops still counts as one finished cycle.
  EXPECT_EQ(p->steps, 1);
  EXPECT_EQ(p->completes, 1);
  EXPECT_EQ(p->completedAt, world().FrameCount());
  EXPECT_FALSE(h.IsActive());
  // More frames after the end show that completion is reported once.
  Step(5);
  EXPECT_EQ(p->completes, 1);
  EXPECT_EQ(tweens().RunningCount(), 0);
}

TEST_F(TweenTest, EaseShapesTheValue) {
  auto p = std::make_shared<Probe>();
  // The later SetEase wins over the linear one: 0.5 * 0.5 = 0.25 at half time.
  FloatTween(p, 1, 1.0).SetEase(Ease::InQuad);
  Step(30);
  EXPECT_NEAR(p->value, 0.25f, 1e-4);
  // An unknown name eases linearly and says so.
  auto q = std::make_shared<Probe>();
  FloatTween(q, 1, 1.0).SetEase("easeWobbly");
  EXPECT_TRUE(LogHas("Unknown easing \"easeWobbly\""));
  // A quarter of the second gives 0.25 only on a straight line.
  Step(15);
  EXPECT_NEAR(q->value, 0.25f, 1e-4);
}

// One expected state after a number of frames; steps counts the finished cycles and -1 loops
// stands for endless.
struct LoopCase {
  int loops;
  LoopType type;
  int frames;
  float value;
  int steps;
  bool completed;
};

// A 0.5 s tween (30 frames) from 0 to 30, linear.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // Frame 615 is 20 cycles of 30 frames and 15 more, hence 20 steps and the value 15. A yoyo with
  // an even number of cycles ends at its start value, one with an odd number at its end value.
  const LoopCase cases[] = {
      {3, LoopType::Restart, 15, 15, 0, false},
      {3, LoopType::Restart, 45, 15, 1, false},  // second cycle starts from the start value again
      {3, LoopType::Restart, 90, 30, 3, true},
      {2, LoopType::Yoyo, 30, 30, 1, false},
      {2, LoopType::Yoyo, 45, 15, 1, false},  // on the way back
      {2, LoopType::Yoyo, 60, 0, 2, true},
      {3, LoopType::Yoyo, 90, 30, 3, true},
      {-1, LoopType::Restart, 615, 15, 20, false},
      {-1, LoopType::Yoyo, 645, 15, 21, false},  // 21 cycles done, halfway back in the 22nd
      {0, LoopType::Restart, 30, 30, 1, true},  // 0 loops plays once
  };
  for (const LoopCase& c : cases) {
    auto p = std::make_shared<Probe>();
    TweenHandle h = FloatTween(p, 30, 0.5).SetLoops(c.loops, c.type);
    Step(c.frames);
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo) << " frames "
                                    << c.frames);
    EXPECT_NEAR(p->value, c.value, 1e-3);
    EXPECT_EQ(p->steps, c.steps);
    EXPECT_EQ(p->completes, c.completed ? 1 : 0);
    EXPECT_EQ(h.IsActive(), !c.completed);
    // The start callback runs once for the whole tween, not once for each cycle.
    EXPECT_EQ(p->starts, 1);
    // Without this the endless tweens would go on running through the later cases.
    h.Kill();
  }
}

TEST_F(TweenTest, DelayWaitsBeforeTakingTheStartValue) {
  auto p = std::make_shared<Probe>();
  p->value = 10;
  // The delay of 0.5 s is 30 frames. The tween starts on frame 30 with no progress yet, so the
  // value is still 20 there, and it ends 30 frames later.
  FloatTween(p, 40, 0.5).SetDelay(0.5);
  Step(20);
  p->value = 20;  // changed during the delay: the tween starts from here
  Step(9);
  EXPECT_EQ(p->starts, 0);
  EXPECT_EQ(p->updates, 0);
  Step();
  EXPECT_EQ(p->starts, 1);
  EXPECT_FLOAT_EQ(p->value, 20);
  Step(15);
  EXPECT_NEAR(p->value, 30, 1e-3);
  Step(15);
  EXPECT_FLOAT_EQ(p->value, 40);
  EXPECT_EQ(p->completedAt, 60);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  auto scaled = std::make_shared<Probe>();
  auto unscaled = std::make_shared<Probe>();
  FloatTween(scaled, 1, 0.5);
  FloatTween(unscaled, 1, 0.5).SetUnscaled();
  // At scale 0 the game clock stands still, while the unscaled tween gets the full 0.5 s out of 30
  // frames.
  world().SetTimeScale(0);
  Step(30);
  EXPECT_EQ(scaled->value, 0);
  EXPECT_FLOAT_EQ(unscaled->value, 1);
  EXPECT_EQ(unscaled->completes, 1);
  world().SetTimeScale(2);
  // At double speed 15 frames bring 0.5 s of game time, the whole length of the scaled tween.
  Step(15);
  EXPECT_FLOAT_EQ(scaled->value, 1);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  auto stopped = std::make_shared<Probe>();
  auto finished = std::make_shared<Probe>();
  TweenHandle a = FloatTween(stopped, 10, 1.0);
  TweenHandle b = FloatTween(finished, 10, 1.0).SetLoops(-1, LoopType::Yoyo);
  Step(15);
  a.Kill();
  // Completing an endless tween needs a defined end. During the first cycle that is 10, the value
  // this cycle is heading for.
  b.Kill(true);
  EXPECT_NEAR(stopped->value, 2.5f, 1e-3);
  EXPECT_EQ(stopped->completes, 0);
  EXPECT_FLOAT_EQ(finished->value, 10);  // the endless yoyo ends with its current cycle
  EXPECT_EQ(finished->completes, 1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  Step(30);
  EXPECT_NEAR(stopped->value, 2.5f, 1e-3);
  EXPECT_EQ(finished->completes, 1);
  // Calls on ended or empty handles do nothing.
  a.Kill(true);
  // A default-made handle refers to no tween.
  TweenHandle().Kill(true);
  EXPECT_EQ(stopped->completes, 0);
}

TEST_F(TweenTest, KillFromItsOwnCallbackStopsAtOnce) {
  auto p = std::make_shared<Probe>();
  TweenHandle h = FloatTween(p, 10, 1.0);
  // This takes the place of the counter from Watch, so updates still rises by one a frame. The
  // lambda is mutable because it kills through its own copy of the handle.
  h.OnUpdate([p, h]() mutable {
    if (++p->updates == 3) h.Kill();
  });
  // Seven more frames pass after the kill, and none of them may reach the callback.
  Step(10);
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(p->completes, 0);
}

TEST_F(TweenTest, PauseHoldsTheTween) {
  auto p = std::make_shared<Probe>();
  TweenHandle h = FloatTween(p, 10, 1.0);
  Step(30);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  // A paused tween is still active: it is held, not ended.
  EXPECT_TRUE(h.IsActive());
  Step(30);
  EXPECT_NEAR(p->value, 5, 1e-3);
  h.Play();
  // The paused frames do not count, so the second half takes 30 frames from the value 5.
  Step(30);
  EXPECT_FLOAT_EQ(p->value, 10);
}

TEST_F(TweenTest, KillTweensOfAnObjectLeavesOthersRunning) {
  engine::SceneObject* a = world().CreateObject("A");
  engine::SceneObject* b = world().CreateObject("B");
  auto p = std::make_shared<Probe>();
  tweens().Move(*a, {10, 0, 0}, 1.0);
  tweens().Scale(*a, 2.0f, 1.0);
  // SetTarget ties a tween of a plain number to the object, which makes it the third one killed
  // below.
  FloatTween(p, 1, 1.0).SetTarget(a);
  TweenHandle other = tweens().Move(*b, {10, 0, 0}, 1.0);
  Step(10);
  EXPECT_EQ(tweens().KillTweensOf(a), 3);
  const Vec3 held = a->transform().Position();
  Step(10);
  EXPECT_EQ(a->transform().Position(), held);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(tweens().RunningCount(), 1);
  // Completing on kill puts the values at their ends.
  EXPECT_EQ(tweens().KillTweensOf(b, true), 1);
  EXPECT_EQ(b->transform().Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
  engine::SceneObject* obj = world().CreateObject("Mover");
  auto p = std::make_shared<Probe>();
  TweenHandle h = Watch(tweens().Move(*obj, {10, 0, 0}, 1.0), p);
  Step(10);
  world().Destroy(obj);
  Step();  // the object goes at the end of this frame
  // The count is taken once the object is gone; updates during its last frame are allowed.
  const int updates = p->updates;
  EXPECT_FALSE(h.IsActive());
  Step(60);
  EXPECT_EQ(p->updates, updates);
  EXPECT_EQ(p->completes, 0);
  EXPECT_EQ(tweens().RunningCount(), 0);
  h.Kill(true);  // nothing left to complete
  EXPECT_EQ(p->completes, 0);
}

TEST_F(TweenTest, TransformTweens) {
  engine::SceneObject* obj = world().CreateObject("Thing");
  engine::SceneObject* child = world().CreateObject("Child", obj);
  obj->transform().SetPosition({1, 1, 0});
  obj->transform().SetEulerAngles({0, 0, 350});
  tweens().Move(*obj, {3, 5, 0}, 0.5).SetEase(Ease::Linear);
  // The child moves in the space of its parent, so its local y is 1 at half time even though the
  // parent moves, scales and turns as well.
  tweens().MoveLocal(*child, {0, 2, 0}, 0.5).SetEase(Ease::Linear);
  tweens().Scale(*obj, Vec3(2, 3, 1), 0.5).SetEase(Ease::Linear);
  tweens().Rotate(*obj, {0, 0, 10}, 0.5).SetEase(Ease::Linear);
  Step(15);
  const Vec3 pos = obj->transform().Position();
  EXPECT_NEAR(pos.x, 2, 1e-4);
  EXPECT_NEAR(pos.y, 3, 1e-4);
  EXPECT_NEAR(child->transform().LocalPosition().y, 1, 1e-4);
  EXPECT_NEAR(obj->transform().LocalScale().y, 2, 1e-4);
  // The short way from 350 to 10 degrees passes through 0.
  const float z = obj->transform().EulerAngles().z;
  // An angle just below 0 reads as nearly 360, so the distance to 0 is taken from both sides.
  EXPECT_NEAR(std::min(z, 360 - z), 0, 1e-2);
  Step(15);
  EXPECT_NEAR(obj->transform().EulerAngles().z, 10, 1e-2);
  EXPECT_EQ(obj->transform().LocalScale(), Vec3(2, 3, 1));
}

TEST_F(TweenTest, RotateBeyond360TurnsAllTheWay) {
  engine::SceneObject* obj = world().CreateObject("Spinner");
  // The short way to 270 would turn 90 degrees backwards. Turning all the way, 40 of 60 frames
  // give 270 * 2 / 3 = 180.
  tweens().RotateLocal(*obj, {0, 0, 270}, 1.0, engine::RotateMode::Beyond360).SetEase(Ease::Linear);
  Step(40);
  EXPECT_NEAR(obj->transform().LocalEulerAngles().z, 180, 1e-2);
}

TEST_F(TweenTest, PunchScaleSwingsAndSettlesBack) {
  engine::SceneObject* obj = world().CreateObject("Button");
  TweenHandle h = tweens().PunchScale(*obj, {-0.1f, -0.1f, 0}, 0.5, 2, 1);
  float lowest = 1, highest = 1;
  // The extremes are gathered on every frame because the exact moments of the swings are not fixed
  // here.
  for (int i = 0; i < 30; ++i) {
    Step();
    lowest = std::min(lowest, obj->transform().LocalScale().x);
    highest = std::max(highest, obj->transform().LocalScale().x);
  }
  EXPECT_LT(lowest, 0.93f);   // pushed towards 1 - 0.1
  EXPECT_GT(highest, 1.02f);  // and past the start on the way back
  EXPECT_FALSE(h.IsActive());
  // The comparison is exact: the scale has to return to its start value without a remainder.
  EXPECT_EQ(obj->transform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, AlphaTweenKeepsTheOtherChannels) {
  auto color = std::make_shared<engine::Color>(0.2f, 0.4f, 0.6f, 1.0f);
  tweens()
      .ToAlpha([color] { return *color; }, [color](engine::Color c) { *color = c; }, 0, 0.5)
      .SetEase(Ease::Linear);
  Step(15);
  // The setter writes a whole colour, so the tween must read the current one each frame and change
  // its alpha alone. A colour remembered from the start would undo this change.
  color->r = 0.9f;  // someone else changes the tint meanwhile
  Step();
  EXPECT_FLOAT_EQ(color->r, 0.9f);
  EXPECT_FLOAT_EQ(color->g, 0.4f);
  // This is frame 16 of 30.
  EXPECT_NEAR(color->a, 1 - 16 / 30.0f, 1e-4);
  Step(14);
  EXPECT_FLOAT_EQ(color->a, 0);
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
  auto p = std::make_shared<Probe>();
  p->value = 5;
  // The end of 3 counts from the start value: 5 + 3 = 8.
  FloatTween(p, 3, 0.5).SetRelative();
  Step(30);
  EXPECT_FLOAT_EQ(p->value, 8);
}

TEST_F(TweenTest, BadDurationEndsAtOnceWithALogLine) {
  auto p = std::make_shared<Probe>();
  FloatTween(p, 7, std::nan(""));
  // The line is logged when the tween is made, before any frame; the value jumps to its end on the
  // first Step.
  EXPECT_TRUE(LogHas("Tween duration nan is not a duration"));
  Step();
  EXPECT_FLOAT_EQ(p->value, 7);
  EXPECT_EQ(p->completes, 1);
}

// Waits for a tween in a routine and notes the frame it resumed in.
class Waiter : public engine::Component {
 public:
  // Stays at -1 while the routine is still waiting.
  int64_t resumedAt = -1;
  // The handle is taken by value so that it lives in the suspended routine and does not refer to a
  // variable of the caller.
  engine::Routine WaitFor(TweenHandle tween) {
    co_await engine::WaitForTween(tween);
    resumedAt = GetWorld().FrameCount();
  }
};

TEST_F(TweenTest, RoutineWaitsForTheTween) {
  auto p = std::make_shared<Probe>();
  TweenHandle h = FloatTween(p, 1, 0.5);
  auto* waiter = world().CreateObject("Waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->WaitFor(h));
  Step(30);
  EXPECT_EQ(p->completedAt, 30);
  EXPECT_EQ(waiter->resumedAt, -1);
  Step();
  EXPECT_EQ(waiter->resumedAt, 31);  // routines run before the tweens in a frame
}

TEST_F(TweenTest, RoutineWaitEndsWhenTheTargetGoes) {
  engine::SceneObject* obj = world().CreateObject("Mover");
  TweenHandle h = tweens().Move(*obj, {5, 0, 0}, 10.0);
  auto* waiter = world().CreateObject("Waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->WaitFor(h));
  Step(5);
  world().Destroy(obj);
  Step(2);
  // The tween of 10 s never completes, so the wait has to end on an inactive tween as well, or the
  // routine would hang.
  EXPECT_GT(waiter->resumedAt, 0);
}

TEST_F(TweenTest, TweensMadeInACallbackStartNextFrame) {
  auto first = std::make_shared<Probe>();
  auto second = std::make_shared<Probe>();
  engine::Tweens* t = &tweens();
  // This replaces the completion counter from Watch, which the test does not need.
  FloatTween(first, 1, 0.5).OnComplete([t, second] {
    t->To([second] { return second->value; }, [second](float v) { second->value = v; }, 1, 0.5)
        .SetEase(Ease::Linear);
  });
  Step(30);
  // The second tween was made during frame 30 and gets no share of that frame's time. After 15
  // more frames it is exactly halfway; counting frame 30 would give 16 / 30, about 0.53.
  EXPECT_EQ(second->value, 0);
  Step(15);
  EXPECT_NEAR(second->value, 0.5f, 1e-4);
}

}  // namespace
