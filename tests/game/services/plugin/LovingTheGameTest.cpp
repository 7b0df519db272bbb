#include "game/services/plugin/LovingTheGame.h"

#include <gtest/gtest.h>

#include "game/core/scenes/GameManager_2.h"
#include "game/services/plugin/PluginManager.h"
#include "tests/game/core/scenes/ShellFixture.h"

namespace {

using QuilletPlugin::UI::RateUs::LovingTheGame;

class LovingTheGameTest : public shell_test::ShellTest {
 protected:
  LovingTheGame& Prompt() { return *QuilletPlugin::Core::PluginManager::Instance()->LovingTheGame(); }
};

// The prompt needs 180 s of counted play however often it is asked for (every back press asks), a
// stop keeps at most 150 s of it, and a player who rated is never asked again.
TEST_F(LovingTheGameTest, TheCountNeedsItsTimeAStopKeepsAtMost150SecondsAndARatingEndsIt) {
  MakeShell();
  LovingTheGame& prompt = Prompt();
  prompt.tryShowDialog();
  ASSERT_TRUE(prompt.IsCounting());
  world().StepSeconds(170);
  prompt.StopTimer();
  EXPECT_FALSE(prompt.IsCounting());
  EXPECT_FLOAT_EQ(prompt.time, 150);

  for (int i = 0; i < 60; ++i) {
    prompt.tryShowDialog();
    world().Step();
  }
  EXPECT_NEAR(prompt.time, 151, 0.05) << "60 asks in 60 frames count one second";
  world().StepSeconds(25);
  EXPECT_TRUE(prompt.IsCounting());
  EXPECT_LT(prompt.time, prompt.timeToDisplay);
  prompt.StopTimer();

  prompt.SetIsRated(true);
  prompt.tryShowDialog();
  EXPECT_FALSE(prompt.IsCounting());
  EXPECT_TRUE(prompt.IsRated());
}

}  // namespace
