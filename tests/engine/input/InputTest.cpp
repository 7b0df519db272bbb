/*
 * Injects presses, moves, releases and back key presses into the input system of a test world and
 * checks what the next frame makes of them. The tests inject, call Step() to run a frame, then
 * read the world pointer events, the touch list, the pointer record or the log. Expectations
 * belong to the frame just stepped, so moving a Step() call changes what they mean. Handlers are
 * added before the frame they listen to, because the events go out while it runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using testing::ElementsAre;

class InputTest : public testing_support::WorldTest {
 protected:
  // Records the world pointer events as "<kind> <id> <x>,<y>".
  void RecordWorldEvents() {
    // Builds one handler per event kind. Keeping the bare kind pointer is enough because the calls
    // below pass string literals. Positions are cut to whole numbers, so 15.9 would be noted as
    // 15.
    auto note = [this](const char* kind) {
      return [this, kind](const engine::PointerEvent& e) {
        worldEvents.push_back(std::string(kind) + " " + std::to_string(e.pointerId) + " " +
                              std::to_string(static_cast<int>(e.position.x)) + "," +
                              std::to_string(static_cast<int>(e.position.y)));
      };
    };
    input().WorldPointerDown.Add(note("down"));
    input().WorldPointerDrag.Add(note("drag"));
    input().WorldPointerUp.Add(note("up"));
  }
  // Holds all three kinds in one list, so a test can check the order across kinds. It isn't
  // cleared between frames.
  std::vector<std::string> worldEvents;
};

TEST_F(InputTest, EventsWaitForTheNextFrameAndKeepInjectionOrder) {
  RecordWorldEvents();
  Press(3, {10, 10});
  Press(0, {20, 20});
  Move(3, {15, 12});
  Release(0, {25, 20});
  EXPECT_TRUE(worldEvents.empty());
  // The pressed state waits for the frame just as the events do.
  EXPECT_FALSE(input().IsPressed(3));
  Step();
  EXPECT_THAT(worldEvents, ElementsAre("down 3 10,10", "down 0 20,20", "drag 3 15,12", "up 0 25,20"));
  EXPECT_TRUE(input().IsPressed(3));
  EXPECT_FALSE(input().IsPressed(0));
}

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
  Press(2, {100, 100});
  Step();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).pointerId, 2);

  Step();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);

  Move(2, {110, 100});
  // Both moves land in one frame, so the touch reports their sum: from 100,100 to 115,105 is a
  // delta of 15,5.
  Move(2, {115, 105});
  Step();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).delta, (Vec2{15, 5}));
  EXPECT_EQ(input().GetTouch(0).position, (Vec2{115, 105}));

  Release(2, {115, 105});
  Step();
  // A released touch stays listed for one more frame, so that a reader polling once per frame can
  // see Ended.
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(InputTest, TouchesListInTheOrderTheyBeganAndSkipTheMouse) {
  Press(5, {1, 1});
  Press(engine::kMousePointerId, {2, 2});
  Press(1, {3, 3});
  Step();
  const auto touches = input().Touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].pointerId, 5);
  EXPECT_EQ(touches[1].pointerId, 1);
  EXPECT_TRUE(input().IsPressed(engine::kMousePointerId));
}

TEST_F(InputTest, APressReleasedInTheSameFrameShowsAsEnded) {
  // Tap injects the press and the release together. The touch never shows Began, so code that
  // waits for Began would miss it.
  Tap({50, 50}, 4);
  Step();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, BackKeyIsDownForExactlyTheFrameItIsDispatched) {
  input().PressBackKey();
  EXPECT_FALSE(input().BackKeyDown());
  Step();
  EXPECT_TRUE(input().BackKeyDown());
  Step();
  EXPECT_FALSE(input().BackKeyDown());
}

TEST_F(InputTest, MoveOrReleaseOfAnUnpressedPointerIsIgnoredWithALogLine) {
  RecordWorldEvents();
  Move(6, {10, 10});
  Release(7, {10, 10});
  Step();
  EXPECT_TRUE(worldEvents.empty());
  EXPECT_EQ(input().TouchCount(), 0);
  EXPECT_TRUE(LogHas("move for pointer 6 that was never pressed ignored"));
  EXPECT_TRUE(LogHas("release for pointer 7 that was never pressed ignored"));
}

TEST_F(InputTest, BadInjectionsAreLoggedAndDropped) {
  RecordWorldEvents();
  Press(10, {1, 1});
  Press(-2, {1, 1});
  Press(0, {std::numeric_limits<float>::quiet_NaN(), 1});
  // The first press of pointer 1 is the one good injection here; it shows that the dropped ones
  // don't stop the queue.
  Press(1, {1, 1});
  Press(1, {2, 2});
  Step();
  EXPECT_THAT(worldEvents, ElementsAre("down 1 1,1"));
  EXPECT_TRUE(LogHas("press for unknown pointer 10 ignored"));
  EXPECT_TRUE(LogHas("press for unknown pointer -2 ignored"));
  EXPECT_TRUE(LogHas("non-finite position"));
  EXPECT_TRUE(LogHas("press for pointer 1 that is already pressed ignored"));
}

TEST_F(InputTest, PointerRecordCarriesThePressAndTheDelta) {
  std::vector<engine::PointerEvent> seen;
  input().WorldPointerDrag.Add([&](const engine::PointerEvent& e) { seen.push_back(e); });
  Step(3);
  // A press is stamped with the time of the frame that dispatches it, one step of 1/60 s after the
  // current time.
  const double pressTime = world().UnscaledTime() + 1.0 / 60;
  Press(0, {100, 100});
  Step();
  Move(0, {104, 103});
  Move(0, {130, 100});
  Step();
  ASSERT_EQ(seen.size(), 2u);
  // Unlike a touch, which sums its moves, each drag event carries its own step: 100,100 to 104,103
  // gives 4,3, then on to 130,100 gives 26,-3.
  EXPECT_EQ(seen[0].delta, (Vec2{4, 3}));
  EXPECT_FALSE(seen[0].dragging);  // 5 px: under the drag threshold
  EXPECT_EQ(seen[1].delta, (Vec2{26, -3}));
  EXPECT_TRUE(seen[1].dragging);
  EXPECT_EQ(seen[1].pressPosition, (Vec2{100, 100}));
  EXPECT_NEAR(seen[1].pressTime, pressTime, 1e-9);
  EXPECT_EQ(input().PointerRecord(0)->position, (Vec2{130, 100}));
}

TEST_F(InputTest, QuickSecondPressNearTheFirstCountsAsADoubleClick) {
  std::vector<int> counts;
  input().WorldPointerDown.Add([&](const engine::PointerEvent& e) { counts.push_back(e.clickCount); });
  Tap({200, 200});
  Step();
  Tap({205, 200});
  Step();
  Step(30);  // half a second later
  Tap({205, 200});
  Step();
  // Soon after the last tap but 395 px away, so the count starts again at 1.
  Tap({600, 200});
  Step();
  EXPECT_THAT(counts, ElementsAre(1, 2, 1, 1));
}

TEST_F(InputTest, WorldBlockIsCountedAndSwallowsNewPresses) {
  RecordWorldEvents();
  input().BlockWorldInput();
  input().BlockWorldInput();
  Tap({1, 1});
  Step();
  // One of the two blocks is still held, so the tap at 2,2 is swallowed too.
  input().UnblockWorldInput();
  Tap({2, 2});
  Step();
  EXPECT_TRUE(worldEvents.empty());
  input().UnblockWorldInput();
  Tap({3, 3});
  Step();
  EXPECT_THAT(worldEvents, ElementsAre("down 0 3,3", "up 0 3,3"));
  // One unblock too many is logged and leaves the world unblocked.
  input().UnblockWorldInput();
  EXPECT_TRUE(LogHas("UnblockWorldInput without a matching BlockWorldInput"));
  EXPECT_FALSE(input().WorldInputBlocked());
}

TEST_F(InputTest, APressTheWorldSawStillGetsItsReleaseUnderABlock) {
  RecordWorldEvents();
  Press(0, {1, 1});
  Step();
  // The block comes after the world saw the press: the drag is swallowed, but the release goes
  // through so that the world isn't left with a pointer held down.
  input().BlockWorldInput();
  Move(0, {50, 1});
  Release(0, {60, 1});
  Step();
  EXPECT_THAT(worldEvents, ElementsAre("down 0 1,1", "up 0 60,1"));
}

TEST_F(InputTest, EventsInjectedByAHandlerWaitForTheFollowingFrame) {
  RecordWorldEvents();
  input().WorldPointerDown.Add([this](const engine::PointerEvent& e) {
    // The id check keeps the handler from answering its own press of pointer 1 with another one.
    if (e.pointerId == 0) input().Press(1, {9, 9});
  });
  Press(0, {1, 1});
  Step();
  EXPECT_THAT(worldEvents, ElementsAre("down 0 1,1"));
  Step();
  EXPECT_THAT(worldEvents, ElementsAre("down 0 1,1", "down 1 9,9"));
}

TEST_F(InputTest, TouchIndexOutOfRangeIsLoggedAndDefaulted) {
  const engine::Touch t = input().GetTouch(3);
  // The default touch has id 0, which is also a usable pointer id, so the id alone doesn't tell a
  // caller that the index was bad.
  EXPECT_EQ(t.pointerId, 0);
  EXPECT_TRUE(LogHas("touch index 3 out of range"));
}

}  // namespace
