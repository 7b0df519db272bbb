/*
 * Builds timelines from tweens, intervals and callbacks and checks on which frame each part runs.
 * Append places an item at the end, Join beside the last appended one and Insert at a given time,
 * and all of this has to happen before the sequence starts. Num tweens a shared float linearly,
 * and Mark notes a name with the frame number in marks, so one comparison covers both order and
 * timing. Looping, nesting, refused items and killed children are then tested on such timelines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using engine::Ease;
using engine::LoopType;
using engine::SequenceHandle;
using engine::TweenHandle;

namespace {

class SequenceTest : public testing_support::WorldTest {
 protected:
  engine::Tweens& tweens() { return world().System<engine::Tweens>(); }

  // A linear tween of a shared number.
  TweenHandle Num(std::shared_ptr<float> v, float end, double seconds) {
    // The getter and the setter each hold the shared pointer, so the number stays alive as long as
    // the tween that writes it.
    return tweens().To([v] { return *v; }, [v](float x) { *v = x; }, end, seconds).SetEase(Ease::Linear);
  }
  std::function<void()> Mark(std::string what) {
    engine::World* w = &world();
    // The frame is read when the callback runs, not when it is made.
    return [this, w, what] { marks.push_back(what + "@" + std::to_string(w->FrameCount())); };
  }

  std::vector<std::string> marks;
};

// a: 0..0.5 s, interval to 0.75, callback at 0.75, b: 0.75..1.0, c joined with b: 0.75..1.25,
// d inserted at 0: 0..0.25. 60 frames a second.
TEST_F(SequenceTest, PlacesTweensIntervalsAndCallbacksOnATimeline) {
  auto a = std::make_shared<float>(0), b = std::make_shared<float>(-1), c = std::make_shared<float>(0),
       d = std::make_shared<float>(0);
  SequenceHandle s = tweens().CreateSequence();
  s.Append(Num(a, 10, 0.5))
      .AppendInterval(0.25)
      .AppendCallback(Mark("callback"))
      .Append(Num(b, 1, 0.25))
      .Join(Num(c, 1, 0.5))
      .Insert(0, Num(d, 1, 0.25));
  s.OnComplete(Mark("complete"));
  // The last part to end is c, at 0.75 + 0.5 = 1.25 s, although b was appended and c only joined.
  EXPECT_DOUBLE_EQ(s.Duration(), 1.25);

  Step(15);
  EXPECT_FLOAT_EQ(*a, 5);
  EXPECT_FLOAT_EQ(*d, 1);
  // Frame 44 is at about 0.733 s, the last one before the callback and b at 0.75 s.
  Step(29);
  EXPECT_FLOAT_EQ(*a, 10);
  EXPECT_EQ(*b, -1);  // not reached yet: untouched
  EXPECT_TRUE(marks.empty());
  Step();
  EXPECT_EQ(marks, std::vector<std::string>{"callback@45"});
  EXPECT_FLOAT_EQ(*b, -1);  // b starts here from its value at that moment
  // Frame 60 is at 1 s: b has run its 0.25 s, while c is halfway through its 0.5 s.
  Step(15);
  EXPECT_FLOAT_EQ(*b, 1);
  EXPECT_NEAR(*c, 0.5f, 1e-4);
  Step(15);
  EXPECT_FLOAT_EQ(*c, 1);
  EXPECT_EQ(marks, (std::vector<std::string>{"callback@45", "complete@75"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindToTheFirstStartValues) {
  auto v = std::make_shared<float>(0);
  int startsAtZero = 0;
  SequenceHandle s = tweens().CreateSequence();
  s.InsertCallback(0, [&startsAtZero] { ++startsAtZero; }).Append(Num(v, 10, 0.5)).Append(Num(v, 20, 0.5));
  s.SetLoops(2, LoopType::Restart);
  // At 0.75 s the second tween is halfway from 10 to 20.
  Step(45);
  EXPECT_NEAR(*v, 15, 1e-3);
  Step(30);
  EXPECT_NEAR(*v, 5, 1e-3);  // the second pass starts again from 0
  Step(45);
  EXPECT_FLOAT_EQ(*v, 20);
  EXPECT_FALSE(s.IsActive());
  // A callback at time 0 runs again at the start of the second pass.
  EXPECT_EQ(startsAtZero, 2);
}

TEST_F(SequenceTest, YoyoPlaysBackwards) {
  auto v = std::make_shared<float>(0);
  SequenceHandle s = tweens().CreateSequence();
  s.Append(Num(v, 10, 0.5)).AppendCallback(Mark("middle")).Append(Num(v, 20, 0.5));
  s.SetLoops(2, LoopType::Yoyo);
  Step(60);
  EXPECT_FLOAT_EQ(*v, 20);
  // After 0.75 s of the way back the timeline stands at 0.25 s, where the first tween is at 5. The
  // callback at 0.5 s was crossed again on frame 90.
  Step(45);
  EXPECT_NEAR(*v, 5, 1e-3);
  Step(15);
  EXPECT_FLOAT_EQ(*v, 0);
  EXPECT_EQ(marks, (std::vector<std::string>{"middle@30", "middle@90"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequenceDelayAndChildLoopsCountInTheTimeline) {
  auto v = std::make_shared<float>(0);
  SequenceHandle s = tweens().CreateSequence();
  s.Append(Num(v, 10, 0.25).SetLoops(2, LoopType::Yoyo)).AppendCallback(Mark("after"));
  s.SetDelay(0.5);
  // Two cycles of 0.25 s make 0.5 s. The delay of the sequence itself is not part of its duration,
  // but it moves the callback to frame 60.
  EXPECT_DOUBLE_EQ(s.Duration(), 0.5);
  Step(45);
  EXPECT_FLOAT_EQ(*v, 10);
  Step(15);
  EXPECT_FLOAT_EQ(*v, 0);
  EXPECT_EQ(marks, std::vector<std::string>{"after@60"});
}

TEST_F(SequenceTest, RefusesWhatCannotBePlaced) {
  auto v = std::make_shared<float>(0);
  TweenHandle running = Num(v, 10, 1.0);
  // One frame is enough for the tween to count as started.
  Step();
  SequenceHandle s = tweens().CreateSequence();
  s.Append(running);
  EXPECT_TRUE(LogHas("Sequence append: the tween has already started"));
  EXPECT_DOUBLE_EQ(s.Duration(), 0);

  TweenHandle placed = Num(std::make_shared<float>(0), 1, 0.5);
  s.Append(placed);
  tweens().CreateSequence().Append(placed);
  EXPECT_TRUE(LogHas("Sequence append: the tween already belongs to a sequence"));

  SequenceHandle outer = tweens().CreateSequence();
  outer.Append(s);
  // Accepting this would make the two sequences contain each other.
  s.Append(outer);
  EXPECT_TRUE(LogHas("Sequence append: the tween contains this sequence"));

  // The chain goes on after a refused call, so both messages are logged.
  s.Insert(-1, Num(std::make_shared<float>(0), 1, 0.1)).AppendInterval(-2);
  EXPECT_TRUE(LogHas("Sequence insert: the time -1 is not a time of the sequence"));
  EXPECT_TRUE(LogHas("Sequence append interval: the interval -2 is not a duration"));

  auto endless = Num(std::make_shared<float>(0), 1, 0.5).SetLoops(-1);
  s.Append(endless);
  EXPECT_TRUE(LogHas("endless loops cannot be placed in a sequence"));
  // The endless tween is logged but takes up one pass: 0.5 s for the placed tween and 0.5 s for
  // that pass.
  EXPECT_DOUBLE_EQ(s.Duration(), 1.0);

  // Since s belongs to outer, this frame starts it as a child.
  Step();
  s.AppendInterval(1);
  EXPECT_TRUE(LogHas("Sequence append interval: the sequence has already started"));
  // The refused tween ran on by itself.
  Step(58);
  EXPECT_FLOAT_EQ(*v, 10);
}

TEST_F(SequenceTest, KilledOrLostChildrenAreSkippedAndTheRestPlays) {
  engine::SceneObject* gone = world().CreateObject("Gone");
  engine::SceneObject* stays = world().CreateObject("Stays");
  auto v = std::make_shared<float>(0);
  SequenceHandle s = tweens().CreateSequence();
  s.Append(tweens().Move(*gone, {5, 0, 0}, 0.5))
      .Join(tweens().Move(*stays, {5, 0, 0}, 0.5))
      .Append(Num(v, 1, 0.5))
      .AppendCallback(Mark("end"));
  Step(10);
  world().Destroy(gone);
  // The kill reaches a tween inside a running sequence. Neither this nor the destroyed object
  // shortens the timeline, so the last callback still comes at 60 frames.
  tweens().KillTweensOf(stays);
  const engine::Vec3 held = stays->transform().Position();
  Step(50);
  EXPECT_EQ(stays->transform().Position(), held);
  EXPECT_FLOAT_EQ(*v, 1);
  EXPECT_EQ(marks, std::vector<std::string>{"end@60"});
}

TEST_F(SequenceTest, KillWithCompleteFinishesEveryChild) {
  auto a = std::make_shared<float>(0), b = std::make_shared<float>(0);
  SequenceHandle s = tweens().CreateSequence();
  s.Append(Num(a, 1, 0.5)).AppendCallback(Mark("cb")).Append(Num(b, 2, 0.5));
  Step(5);
  // Completing runs what had not been reached: the callback fires on the current frame, 5, and b
  // jumps to its end without having started.
  s.Kill(true);
  EXPECT_FLOAT_EQ(*a, 1);
  EXPECT_FLOAT_EQ(*b, 2);
  EXPECT_EQ(marks, std::vector<std::string>{"cb@5"});
  EXPECT_EQ(tweens().RunningCount(), 0);
}

TEST_F(SequenceTest, NestedSequencesPlayInTurn) {
  auto v = std::make_shared<float>(0);
  SequenceHandle inner = tweens().CreateSequence();
  inner.Append(Num(v, 1, 0.25)).Append(Num(v, 2, 0.25));
  SequenceHandle outer = tweens().CreateSequence();
  outer.AppendInterval(0.5).Append(inner).AppendCallback(Mark("done"));
  // The interval takes 30 frames, so 45 frames are 0.25 s into the inner sequence, just when its
  // first tween ends.
  Step(45);
  EXPECT_FLOAT_EQ(*v, 1);
  Step(15);
  EXPECT_FLOAT_EQ(*v, 2);
  EXPECT_EQ(marks, std::vector<std::string>{"done@60"});
}

}  // namespace
