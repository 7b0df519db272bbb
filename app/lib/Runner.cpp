/*
 * Checks the options, builds one world from them, plays it and turns the outcome into an exit
 * code. Run settles folders, script, services file and window in that order, then loads the
 * content and hands the world to PlayInWindow when a window is open, otherwise to Play, which
 * chooses between script, demo session and plain frames. Bad paths and script lines are caught
 * before the world is built. Problems with the content are only reported, and play goes on. Every
 * way of playing ends in Summarise, and the engine log is written afterwards, even when the play
 * failed.
 */
#include "app/lib/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/lib/ContentStart.h"
#include "app/lib/DataFolder.h"
#include "app/lib/DemoSession.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/LiveWindow.h"
#include "app/lib/PlayScript.h"
#include "app/lib/ScriptRunner.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/services/OutsideServices.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

// The "> " sets the runner's own lines apart from other output. Play also passes this function to
// the script runner and the demo session, so their lines look the same.
void Say(std::string_view line) { fmt::print("> {}\n", line); }

// Flushes stdout first, so that lines already printed come before the error when both streams go
// to one place. Gives 1 so that a caller can return the call itself.
int Fail(std::string_view message) {
  std::fflush(stdout);
  fmt::print(stderr, "tovik-world: {}\n", message);
  return 1;
}

// Binary mode keeps the bytes as they are in the file. nullopt means that the file could not be
// opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int CountObjects(const engine::World& world) {
  int count = 0;
  world.ForEachObject([&](engine::SceneObject&) { ++count; });
  return count;
}

// Nothing here ends the run: with an empty build list or a first scene that does not load, it says
// so and the caller plays the world as it is.
void LoadContent(engine::World& world) {
  auto bundles = LoadContentBundles(world);
  if (!bundles.empty()) Say(fmt::format("{} bundle{} loaded", bundles.size(), bundles.size() == 1 ? "" : "s"));
  const auto& scenes = world.GetContent().Build().scenes;
  if (scenes.empty()) {
    Say("the content's build list names no scene; playing an empty world");
    return;
  }
  // The list is known to be non-empty from here on, which is what makes scenes[0] in the message
  // below valid.
  engine::Scene* scene = LoadFirstScene(world);
  if (!scene) {
    Say(fmt::format("scene '{}' did not load (see the log above)", scenes[0]));
    return;
  }
  std::string roots;
  for (const auto& root : scene->Roots()) roots += (roots.empty() ? "" : ", ") + root->Name();
  Say(fmt::format("scene '{}' loaded: {} objects ({})", scene->Name(), CountObjects(world), roots));
}

// What the run played after the first scene had loaded.
void Summarise(engine::World& world, int64_t startFrame, double startTime) {
  // Severity is read from the start of each log line. All the lines the log holds are counted,
  // those from loading too, while frames and time count from the caller's start values.
  int warnings = 0, errors = 0;
  for (const auto& line : world.GetLog().Lines()) {
    if (line.starts_with("Warning: ")) ++warnings;
    if (line.starts_with("Error: ")) ++errors;
  }
  std::string scenes;
  for (engine::Scene* s : world.Scenes()) scenes += (scenes.empty() ? "'" : ", '") + s->Name() + "'";
  // A start at frame 3 and an end at frame 123 give 120 frames played.
  const int64_t frames = world.FrameCount() - startFrame;
  Say(fmt::format("played {} frame{} ({:.2f} s of game time); scenes {}; {} objects; log: {} warnings, {} errors",
                  frames, frames == 1 ? "" : "s", world.Time() - startTime, scenes.empty() ? "none" : scenes,
                  CountObjects(world), warnings, errors));
}

// Replaces the log of an earlier run. A file that cannot be opened makes the writes do nothing and
// the result false.
bool WriteLog(engine::World& world, const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const auto& line : world.GetLog().Lines()) out << line << '\n';
  // Closing writes out what is still buffered, so it must come before the stream is tested; a full
  // disk may show only here.
  out.close();
  return static_cast<bool>(out);
}

// Plays the script, the frames or the demo session on the started world; gives the exit code.
int Play(engine::World& world, const RunnerOptions& options, const ParsedScript& script, const fs::path& scriptFile,
         const fs::path& data, const fs::path& logFile) {
  // Taken after loading and before the first step, so that the summary leaves out what loading
  // used.
  const int64_t startFrame = world.FrameCount();
  const double startTime = world.Time();
  if (!scriptFile.empty()) {
    Say(fmt::format("playing {} ({} commands)", scriptFile.filename().string(), script.commands.size()));
    EngineDevice device(world);
    ScriptRunner player(world, device, data, Say);
    // A failing command ends the play at once: the summary still comes out, then the error with
    // the script's file and line, and the requested frames are not played.
    if (auto failed = player.Run(script.commands)) {
      Summarise(world, startFrame, startTime);
      return Fail(fmt::format("{}:{}: {}", scriptFile.string(), failed->line, failed->message));
    }
  }
  // The demo is for a run with neither script nor frames. The test is whether a frame count was
  // given, so an explicit 0 plays nothing rather than the demo.
  if (scriptFile.empty() && !options.frames) {
    Say("playing the demo session");
    EngineDevice device(world);
    DemoSession demo(world, device, Say);
    bool played = demo.Run();
    Summarise(world, startFrame, startTime);
    // The log named here is written by Run after this function has returned.
    if (!played) return Fail(fmt::format("the demo session stopped: {} (see {})", demo.Failure(), logFile.string()));
    Say(fmt::format("demo finished; the save files are in {}", (data / "Storage").string()));
    return 0;
  }
  // Reached with a frame count, a finished script or both: a script with 60 frames plays its
  // commands and then 60 more frames, a script alone adds none.
  world.StepFrames(options.frames.value_or(0));
  Summarise(world, startFrame, startTime);
  return 0;
}

// Plays live in the open window until it is closed (the scene is saved then) or the game quits.
int PlayInWindow(engine::World& world, engine::GameWindow& window) {
  const int64_t startFrame = world.FrameCount();
  const double startTime = world.Time();
  const engine::WindowSettings settings = LiveWindowSettings();
  Say(fmt::format("playing in the window: the game is drawn at {} x {}{}; close the window to save and quit",
                  settings.screenWidth, settings.screenHeight, settings.scaledUp ? " and scaled up to the window" : ""));
  // The callback does the saving when the window is closed. A save that fails changes only the
  // message; the exit code stays 0.
  window.Play(world, [&world] {
    Say(SaveSceneOnClose(world) ? "the window was closed: the scene was left and saved as on leaving it"
                                : "the window was closed before the scene could be left and saved (see the log)");
  });
  Summarise(world, startFrame, startTime);
  return 0;
}

}  // namespace

int Run(const RunnerOptions& options) {
  // Passed to the filesystem calls so that they do not throw. The code itself is not read: a
  // failed is_directory or exists simply counts as false.
  std::error_code ec;
  const fs::path content = fs::absolute(options.content, ec).lexically_normal();
  if (!fs::is_directory(content, ec))
    return Fail(fmt::format("content folder '{}' {}", content.string(),
                            fs::exists(content, ec) ? "is not a folder" : "does not exist"));

  std::string error;
  const fs::path data =
      PrepareDataFolder(options.data, DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), error);
  // An empty path is the sign of failure, with the reason in error.
  if (data.empty()) return Fail(error);

  ParsedScript script;
  // Stays empty without a script, which is how the later steps tell the two cases apart.
  fs::path scriptFile;
  if (!options.script.empty()) {
    scriptFile = fs::absolute(options.script, ec).lexically_normal();
    // A folder would pass the exists test below, so it is ruled out first with its own message.
    if (fs::is_directory(scriptFile, ec))
      return Fail(fmt::format("script '{}' is a folder, not a play script file", scriptFile.string()));
    if (!fs::exists(scriptFile, ec)) return Fail(fmt::format("script file '{}' does not exist", scriptFile.string()));
    auto text = ReadFile(scriptFile);
    if (!text) return Fail(fmt::format("cannot read script file '{}'", scriptFile.string()));
    // The whole script is parsed before anything starts, so a bad last line is reported without
    // playing the lines before it.
    script = ParsePlayScript(*text);
    if (script.error)
      return Fail(fmt::format("{}:{}: {}", scriptFile.string(), script.error->line, script.error->message));
  }

  // The outcomes of the outside services: the option's file, else the script's own.
  fs::path services;
  // The option wins, and after it the first services command in the script; later ones find the
  // path set. For a script /plays/a.txt the text "../out.json" becomes /out.json.
  if (!options.services.empty()) services = fs::absolute(options.services, ec).lexically_normal();
  for (const ScriptCommand& c : script.commands)
    if (c.kind == ScriptCommand::Kind::Services && services.empty())
      services = (scriptFile.parent_path() / c.text).lexically_normal();
  if (!services.empty() && !fs::is_regular_file(services, ec))
    return Fail(fmt::format("service outcomes file '{}' does not exist", services.string()));

  // The window opens before the world starts, so that a machine without a display is told at once.
  std::unique_ptr<engine::GameWindow> window;
  const engine::WindowSettings windowSettings = LiveWindowSettings();
  if (options.window) {
    window = LoadGameWindow(error);
    if (!window) return Fail(fmt::format("--window: {}", error));
    if (!window->Open(windowSettings, error)) return Fail(fmt::format("--window: {}", error));
  }

  engine::WorldOptions worldOptions;
  worldOptions.contentRoot = content;
  worldOptions.dataRoot = data;
  worldOptions.seed = options.seed;
  // Only a demo session started without the echo option leaves the log unechoed.
  worldOptions.echoLog = options.echoLog || !scriptFile.empty() || options.frames || options.window;
  Say(fmt::format("Tovik World: content {}, data {}, seed {}", content.string(), data.string(), options.seed));
  // Built after the window and therefore destroyed before it, so the window outlives the world it
  // shows.
  engine::World world(worldOptions);
  // The size is set before the content loads, so that the first scene already meets the screen the
  // window draws.
  if (window) {
    world.Device().screenWidth = windowSettings.screenWidth;
    world.Device().screenHeight = windowSettings.screenHeight;
  }
  // The local clock starts at the real time and then moves with the frames played, not with the
  // machine's pace, so that two runs of one script log the same durations.
  world.LocalClock().FollowFrames();
  // Loaded before the content, so that the outcomes are in place when the first scene starts.
  // Whether the file parses can be tested only now, since the world's own system reads it.
  if (!services.empty()) {
    if (!world.System<engine::OutsideServices>().LoadFile(services))
      return Fail(fmt::format("service outcomes file '{}' is not a JSON object (see the log)", services.string()));
    Say(fmt::format("outside services play the outcomes of {}", services.filename().string()));
  }
  LoadContent(world);

  const fs::path logFile = data / "tovik-world.log";
  // The code is kept rather than returned, so that the log is written after a failed play too. A
  // log that cannot be written turns even a successful run into a 1.
  const int code = window ? PlayInWindow(world, *window) : Play(world, options, script, scriptFile, data, logFile);
  if (!WriteLog(world, logFile)) return Fail(fmt::format("cannot write the engine log '{}'", logFile.string()));
  return code;
}

}  // namespace runner
