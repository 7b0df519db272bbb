/*
 * Starts the runner with command lines and checks the exit code, the printed text and the files it
 * leaves behind. Each start goes through option parsing first and reaches the real run only if
 * parsing did not already give an exit code. Wrong usage ends with 2, while a bad path or a
 * failing script ends with 1. The tests work in a temporary folder made the current one, so
 * relative paths in arguments and expected full paths both refer to it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/lib/Options.h"
#include "app/lib/Runner.h"

namespace fs = std::filesystem;

namespace {

struct Output {
  int code = 0;
  std::string out, err;
};

// The runner as a user starts it, in a temporary folder that is also the current one.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the removal clears
    // what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("tovik-runner-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    previous = fs::current_path();
    fs::current_path(root);
  }
  void TearDown() override {
    // The current folder is put back before the temporary one is deleted. Permissions are then
    // restored from the top down, because a folder without write permission, such as the one a
    // test makes, would not let its entries be removed.
    fs::current_path(previous);
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }

  // Parses the arguments and runs, as main does.
  Output Start(std::vector<std::string> args) {
    args.insert(args.begin(), "tovik-world");
    bool hasContent = false;
    // The test content is added only if the arguments name none, so a case can still pass a folder
    // that does not exist.
    for (const auto& a : args) hasContent = hasContent || a == "--content";
    if (!hasContent) args.insert(args.end(), {"--content", TOVIK_CONTENT});
    // The pointers lead into the strings of args, so args must not change from here on.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    runner::RunnerOptions options;
    Output o;
    // A value here is an exit code that ends the start at once; without one the parsed options are
    // run.
    auto early = runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
    o.code = early ? *early : runner::Run(options);
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
  }

  void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

  fs::path root, previous;
};

TEST_F(RunnerTest, UsageErrorsSayWhatIsWrongInPlainWords) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The first case checks the whole message with its range, the next ones only the beginning.
  // 20000000 is a whole number but lies above the limit of 10000000. Each case needs at least two
  // arguments, because the trace line reads both.
  const Case cases[] = {
      {{"--frames", "abc"}, "'abc' is not a number of frames (a whole number from 0 to 10000000)"},
      {{"--frames", "-3"}, "'-3' is not a number of frames"},
      {{"--frames", "1.5"}, "'1.5' is not a number of frames"},
      {{"--frames", "20000000"}, "'20000000' is not a number of frames"},
      {{"--seed", "x"}, "'x' is not a number of the seed"},
      {{"--window", "--frames", "3"}, "--frames excludes --window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    Output o = Start(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST_F(RunnerTest, FileErrorsNameTheFullPath) {
  fs::create_directories("plays");
  Write("bad.play", "wait 1\njump 3\n");
  fs::create_directories("readonly");
  fs::permissions("readonly", fs::perms::owner_read | fs::perms::owner_exec);
  // A plain file where a parent folder is needed makes it impossible to create a-file/d.
  Write("a-file", "");
  const std::string here = root.string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  std::vector<Case> cases = {
      {{"--data", "d", "--script", "plays"}, "script '" + here + "/plays' is a folder, not a play script file"},
      {{"--data", "d", "--script", "missing.play"}, "script file '" + here + "/missing.play' does not exist"},
      {{"--data", "d", "--script", "bad.play"}, here + "/bad.play:2: unknown command 'jump'"},
      {{"--data", "d", "--content", "nowhere"}, "content folder '" + here + "/nowhere' does not exist"},
      {{"--data", "a-file/d"}, "cannot use '" + here + "/a-file/d' as the data folder"},
      // A folder that exists but takes no files is refused at the start, not when the first save comes.
      {{"--data", "/proc"}, "the data folder '/proc' cannot be written; give a writable one with --data DIR"},
      // The test program has no window module beside it.
      {{"--data", "d", "--window"}, "--window: the window module could not be loaded"},
  };
  // The root user may write in spite of the permission bits, so this refusal can be expected only
  // from other users.
  if (::geteuid() != 0)
    cases.push_back({{"--data", "readonly"}, "the data folder '" + here + "/readonly' cannot be written"});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Output o = Start(c.args);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("tovik-world: " + c.message), std::string::npos) << o.err;
    // The error must come before the world is started, so the line that announces the content must
    // be missing from the output.
    EXPECT_EQ(o.out.find("Tovik World: content"), std::string::npos) << "the world started anyway";
  }
}

// Relative paths are taken from the current folder, and every run leaves its log in the data folder.
TEST_F(RunnerTest, ScriptsAndFramesRunFromTheCurrentFolderAndLeaveTheLog) {
  Write("my.play", "log \"from my script\"\nwait 3\nstate state.json\n");
  // The script's 3 waited frames and the 120 from --frames add up to the 123 expected below; the
  // log and state commands take no frame.
  Output o = Start({"--data", "d5", "--script", "my.play", "--frames", "120"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("> played 123 frames"), std::string::npos) << o.out;
  EXPECT_TRUE(fs::exists(root / "d5" / "state.json"));
  std::ifstream log(root / "d5" / "tovik-world.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("from my script"), std::string::npos);

  // Without a script only --frames counts: 120 frames at 60 per second are the 2.00 s in the
  // message.
  o = Start({"--data", "frames", "--frames", "120"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("> played 120 frames (2.00 s of game time)"), std::string::npos) << o.out;
  EXPECT_TRUE(fs::exists(root / "frames" / "tovik-world.log"));

  // A script that fails still leaves the log, and says where it stopped.
  Write("fails.play", "log \"before the failure\"\nrelease 0\n");
  // Nothing pressed pointer 0, so the second line of the script fails, after the first has already
  // written to the log.
  o = Start({"--data", "failed", "--script", "fails.play"});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find(root.string() + "/fails.play:2: pointer 0 is not pressed"), std::string::npos) << o.err;
  std::ifstream failedLog(root / "failed" / "tovik-world.log");
  std::string failedText((std::istreambuf_iterator<char>(failedLog)), std::istreambuf_iterator<char>());
  EXPECT_NE(failedText.find("before the failure"), std::string::npos);
}

}  // namespace
