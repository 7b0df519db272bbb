/*
 * Checks the script runner on its own, with a recording device in place of the real one. A script
 * is parsed and run on an empty test world, the device notes each call with the frame number, and
 * the tests compare these notes, the frame count and the runner's account. Exact frame numbers are
 * part of what is tested, so a command that took one frame more or less would shift the calls
 * after it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/lib/ScriptRunner.h"
#include "engine/platform/FileSystem.h"
#include "support/TestWorld.h"

namespace {

// Records every device call with the frame it came in; world points map to screen as (100 x, 100 y).
class FakeDevice final : public runner::ScriptDevice {
 public:
  explicit FakeDevice(engine::World& world) : world_(world) {}

  bool ToScreen(const runner::ScriptPoint& p, engine::Vec2& screen, std::string&) override {
    screen = p.space == runner::PointSpace::World ? engine::Vec2{p.x * 100, p.y * 100} : engine::Vec2{p.x, p.y};
    return true;
  }
  bool Press(int id, engine::Vec2 s, std::string&) override { return Note("press", id, s); }
  bool Move(int id, engine::Vec2 s, std::string&) override { return Note("move", id, s); }
  bool Release(int id, engine::Vec2 s, std::string&) override { return Note("release", id, s); }
  bool Back(std::string&) override { return Note("back", 0, {}); }
  // Refuses every click and gives a reason, so that a test can see the device's own message come
  // back as the script's error.
  bool Click(std::string_view path, std::string& error) override {
    error = fmt::format("no UI object at '{}'", path);
    return false;
  }
  // Notes the path only; no picture is written.
  bool Screenshot(const std::filesystem::path& file, std::string&) override {
    calls.push_back("screenshot " + file.string());
    return true;
  }

  std::vector<std::string> calls;

 private:
  // The frame is read at the moment of the call, so a press at (100, 200) before the first step
  // becomes "press 1 100 200 @0". The result is true, which lets the script go on.
  bool Note(const char* what, int id, engine::Vec2 s) {
    calls.push_back(fmt::format("{} {} {} {} @{}", what, id, s.x, s.y, world_.FrameCount()));
    return true;
  }
  engine::World& world_;
};

class ScriptRunnerTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The device holds a reference to the world, so it is made after the base class has set one
    // up, and made anew each time that happens.
    device = std::make_unique<FakeDevice>(world());
  }

  // Returns the error of the first command that failed, or nothing if all ran. Each call uses a
  // new runner on the same world and device.
  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto parsed = runner::ParsePlayScript(text);
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    runner::ScriptRunner player(world(), *device, world().Files().DataRoot(),
                                [this](std::string_view line) { account.emplace_back(line); });
    return player.Run(parsed.commands);
  }

  std::unique_ptr<FakeDevice> device;
  std::vector<std::string> account;
};

TEST_F(ScriptRunnerTest, WaitsStepFramesOrSeconds) {
  ASSERT_FALSE(Play("wait 5\nwait 0.5s\nwait 0"));
  // 5 frames, 0.5 s as 30 frames at 60 per second, and none for "wait 0" make 35.
  EXPECT_EQ(world().FrameCount(), 35);
  EXPECT_NEAR(world().UnscaledTime(), 35.0 / 60, 1e-9);
}

TEST_F(ScriptRunnerTest, DragPressesMovesEvenlyOneFrameEachAndReleasesAtTheEnd) {
  ASSERT_FALSE(Play("drag 1 world 1 2 to 3 6 over 4"));
  // From (1, 2) to (3, 6) in 4 moves is a step of (0.5, 1) in the world, or (50, 100) on the
  // screen. The press comes at frame 0, the moves at 1 to 4 and the release at 5; the frame
  // stepped after the release makes the total 6.
  const std::vector<std::string> expected = {
      "press 1 100 200 @0", "move 1 150 300 @1", "move 1 200 400 @2",
      "move 1 250 500 @3",  "move 1 300 600 @4", "release 1 300 600 @5",
  };
  EXPECT_EQ(device->calls, expected);
  EXPECT_EQ(world().FrameCount(), 6);
}

TEST_F(ScriptRunnerTest, TapAndReleaseWithoutAPointUseThePressPosition) {
  ASSERT_FALSE(Play("tap screen 10 20\npress mouse screen 5 5\nmove mouse screen 7 8\nrelease mouse\nback"));
  // The mouse is pointer -1. Its release comes at (7, 8), where the move left it, while the tap,
  // which never moves, releases where it pressed. Back has no pointer or position and is noted
  // with zeros.
  const std::vector<std::string> expected = {
      "press 0 10 20 @0", "release 0 10 20 @1", "press -1 5 5 @2", "move -1 7 8 @3", "release -1 7 8 @4", "back 0 0 0 @5",
  };
  EXPECT_EQ(device->calls, expected);
}

TEST_F(ScriptRunnerTest, PauseAndResumeSendTheAppAwayAndBackOneFrameEach) {
  std::vector<std::string> seen;
  world().ApplicationPauseChanged.Add([&](bool paused) {
    seen.push_back(fmt::format("{} @{}", paused ? "paused" : "resumed", world().FrameCount()));
  });
  ASSERT_FALSE(Play("pause\nwait 2\nresume"));
  // Pause is sent at frame 0 and steps one frame, the wait steps two, so resume is sent at frame 3
  // and its own frame ends the script at 4.
  EXPECT_EQ(seen, (std::vector<std::string>{"paused @0", "resumed @3"}));
  EXPECT_EQ(world().FrameCount(), 4);
  EXPECT_FALSE(world().IsApplicationPaused());
  EXPECT_EQ(account, (std::vector<std::string>{"line 1: pause the app", "line 2: wait 2 frames", "line 3: resume the app"}));
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstFailingCommandWithItsLine) {
  struct Case {
    std::string script;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"wait 1\nrelease 0\nwait 100", 2, "pointer 0 is not pressed"},
      {"press 0 screen 1 1\n\npress 0 screen 2 2\nwait 100", 3, "pointer 0 is already pressed"},
      {"click Canvas/Missing\nwait 100", 1, "no UI object at 'Canvas/Missing'"},
      {"click label \"Play\"\nwait 100", 1, "no label shows \"Play\": the loaded scenes show no text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // A new world for each case sets the frame count back to 0, which the check against 100 relies
    // on.
    TearDown();
    SetUp();
    auto failed = Play(c.script);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->line, c.line);
    EXPECT_EQ(failed->message, c.message);
    EXPECT_LT(world().FrameCount(), 100);
  }
}

TEST_F(ScriptRunnerTest, WritesStateAndScreenshotInsideTheDataFolderAndLogsText) {
  world().CreateObject("Marker")->transform().SetPosition({1, 2, 0});
  ASSERT_FALSE(Play("state runs/state.json\nscreenshot shot.png\nlog \"hello there\""));

  // The test never makes the folder runs, so the state command has to create it before writing.
  auto file = world().Files().DataRoot() / "runs" / "state.json";
  auto text = world().Files().ReadAllText(file);
  ASSERT_TRUE(text);
  auto state = nlohmann::json::parse(*text);
  // Marker is the only object created in the test, so it is expected first in the first scene.
  EXPECT_EQ(state["scenes"][0]["objects"][0]["name"], "Marker");
  EXPECT_EQ(state["scenes"][0]["objects"][0]["position"], nlohmann::json({1, 2, 0}));

  ASSERT_EQ(device->calls.size(), 1u);
  // The device gets a full path inside the data folder, although the script gave only a file name.
  EXPECT_EQ(device->calls[0], "screenshot " + (world().Files().DataRoot() / "shot.png").lexically_normal().string());
  EXPECT_TRUE(LogHas("hello there"));
  EXPECT_EQ(account.front(), "line 1: state to runs/state.json");
}

}  // namespace
