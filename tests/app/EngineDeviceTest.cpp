/*
 * Runs short scripts through the device and checks both ends: the pointer positions that reach the
 * input system, and the error line and message that come back when a command fails. The fixture
 * records world pointer presses and releases in order, so the nth entry of each list belongs to
 * the nth gesture of a script.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"

namespace {

// Plays scripts through the real input system on the shipped Boot scene (camera at the origin,
// orthographic size 5 on a 1920 x 1080 screen: 108 pixels a world unit).
class EngineDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = shipped_pack::Start();
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
    auto& input = world->System<engine::Input>();
    input.WorldPointerDown.Add([this](const engine::PointerEvent& e) { downs.push_back(e.position); });
    input.WorldPointerUp.Add([this](const engine::PointerEvent& e) { ups.push_back(e.position); });
  }

  // An empty result means the script ran to its end. Each call parses its own text, so reported
  // line numbers start again at 1.
  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto parsed = runner::ParsePlayScript(text);
    EXPECT_FALSE(parsed.error);
    runner::EngineDevice device(*world);
    runner::ScriptRunner player(*world, device, world->Files().DataRoot(), nullptr);
    return player.Run(parsed.commands);
  }

  std::unique_ptr<engine::World> world;
  std::vector<engine::Vec2> downs, ups;
};

TEST_F(EngineDeviceTest, WorldPointsReachInputThroughTheMainCamera) {
  ASSERT_FALSE(Play("tap world 1 2\ndrag 0 screen 100 100 to 300 100 over 4"));
  ASSERT_EQ(downs.size(), 2u);
  ASSERT_EQ(ups.size(), 2u);
  // A height of 1080 pixels over 2 * 5 units gives 108 per unit, and the origin sits at (960,
  // 540). World (1, 2) thus lands at (1068, 756), with y growing upwards.
  EXPECT_NEAR(downs[0].x, 960 + 108, 0.01);
  EXPECT_NEAR(downs[0].y, 540 + 2 * 108, 0.01);
  EXPECT_NEAR(ups[0].x, 960 + 108, 0.01);
  // Points given as screen coordinates skip the camera and arrive unchanged.
  EXPECT_NEAR(downs[1].x, 100, 0.01);
  EXPECT_NEAR(ups[1].x, 300, 0.01);
}

TEST_F(EngineDeviceTest, ScreenshotIsAPngInTheDataFolderAndAMissingUiObjectFails) {
  ASSERT_FALSE(Play("screenshot shots/boot.png"));
  auto bytes = world->Files().ReadAllBytes(world->Files().DataRoot() / "shots" / "boot.png");
  ASSERT_TRUE(bytes);
  // A PNG opens with an eight-byte signature whose second to fourth bytes spell its name; a longer
  // file has content after it.
  ASSERT_GT(bytes->size(), 8u);
  EXPECT_EQ((*bytes)[1], 'P');
  EXPECT_EQ((*bytes)[2], 'N');
  EXPECT_EQ((*bytes)[3], 'G');

  auto failed = Play("wait 1\nclick Canvas/Missing");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->line, 2);
  EXPECT_EQ(failed->message, "no object at 'Canvas/Missing'; the loaded scenes hold no entities");

  // The absolute path is tried as it stands, and /proc takes no new files, so the write itself
  // fails.
  failed = Play("screenshot /proc/shot.png");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "the screenshot '/proc/shot.png' could not be written (see the log)");

  // This message differs from the one for a missing object: here the click is what fails, not the
  // lookup.
  failed = Play("click GameManager/Canvas/HUD");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "could not click 'GameManager/Canvas/HUD' (see the log)");
}

}  // namespace
