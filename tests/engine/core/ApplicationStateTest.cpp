/*
 * Checks that pausing and focus changes raise their events only on a real change, and that a
 * paused application still steps its frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

class ApplicationStateTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The handlers write to one shared list, so a test can check the order across both events.
    world().ApplicationPauseChanged.Add([this](bool paused) { seen.push_back(paused ? "paused" : "resumed"); });
    world().ApplicationFocusChanged.Add([this](bool focused) { seen.push_back(focused ? "focused" : "unfocused"); });
  }
  std::vector<std::string> seen;
};

TEST_F(ApplicationStateTest, EachChangeIsRaisedOnceAndRepeatsRaiseNothing) {
  EXPECT_FALSE(world().IsApplicationPaused());
  EXPECT_TRUE(world().HasApplicationFocus());

  world().ResumeApplication();  // not paused: nothing to resume
  world().SetApplicationFocus(true);
  world().SetApplicationFocus(false);
  world().PauseApplication();
  world().PauseApplication();
  EXPECT_TRUE(world().IsApplicationPaused());
  EXPECT_FALSE(world().HasApplicationFocus());
  // Pauses do not nest: one resume undoes both calls above.
  world().ResumeApplication();
  world().SetApplicationFocus(true);

  EXPECT_EQ(seen, (std::vector<std::string>{"unfocused", "paused", "resumed", "focused"}));
  EXPECT_FALSE(world().IsApplicationPaused());
}

TEST_F(ApplicationStateTest, FramesKeepSteppingWhilePaused) {
  world().PauseApplication();
  Step(3);
  // Pausing changes the state and raises the event but does not hold back Step, so all three
  // frames count.
  EXPECT_EQ(world().FrameCount(), 3);
}

}  // namespace
