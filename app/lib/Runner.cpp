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
#include "app/lib/PlayScript.h"
#include "app/lib/ScriptRunner.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

void Say(std::string_view line) { fmt::print("> {}\n", line); }

int Fail(std::string_view message) {
  std::fflush(stdout);
  fmt::print(stderr, "tovik-world: {}\n", message);
  return 1;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The data folder to use, made if missing; empty (with a reason) when there is none.
fs::path PrepareDataFolder(const fs::path& given, std::string& error) {
  fs::path dir = given.empty() ? DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : given;
  if (dir.empty()) {
    error = "no data folder: neither XDG_DATA_HOME nor HOME is set; give one with --data DIR";
    return {};
  }
  std::error_code made, ec;
  fs::create_directories(dir, made);
  if (!fs::is_directory(dir, ec)) {
    error = fmt::format("cannot use '{}' as the data folder: {}", dir.string(),
                        made ? made.message() : "it is not a folder");
    return {};
  }
  return fs::absolute(dir, ec).lexically_normal();
}

int CountObjects(const engine::World& world) {
  int count = 0;
  world.ForEachObject([&](engine::SceneObject&) { ++count; });
  return count;
}

void LoadContent(engine::World& world) {
  auto bundles = LoadContentBundles(world);
  if (!bundles.empty()) Say(fmt::format("{} bundle{} loaded", bundles.size(), bundles.size() == 1 ? "" : "s"));
  const auto& scenes = world.GetContent().Build().scenes;
  if (scenes.empty()) {
    Say("the content's build list names no scene; playing an empty world");
    return;
  }
  engine::Scene* scene = LoadFirstScene(world);
  if (!scene) {
    Say(fmt::format("scene '{}' did not load (see the log above)", scenes[0]));
    return;
  }
  std::string roots;
  for (const auto& root : scene->Roots()) roots += (roots.empty() ? "" : ", ") + root->Name();
  Say(fmt::format("scene '{}' loaded: {} objects ({})", scene->Name(), CountObjects(world), roots));
}

void Summarise(engine::World& world) {
  int warnings = 0, errors = 0;
  for (const auto& line : world.GetLog().Lines()) {
    if (line.starts_with("Warning: ")) ++warnings;
    if (line.starts_with("Error: ")) ++errors;
  }
  std::string scenes;
  for (engine::Scene* s : world.Scenes()) scenes += (scenes.empty() ? "'" : ", '") + s->Name() + "'";
  Say(fmt::format("played {} frames ({:.2f} s of game time); scenes {}; {} objects; log: {} warnings, {} errors",
                  world.FrameCount(), world.Time(), scenes.empty() ? "none" : scenes,
                  CountObjects(world), warnings, errors));
}

void WriteLog(engine::World& world, const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const auto& line : world.GetLog().Lines()) out << line << '\n';
}

}  // namespace

int Run(const RunnerOptions& options) {
  std::error_code ec;
  if (!fs::is_directory(options.content, ec))
    return Fail(fmt::format("content folder '{}' does not exist", options.content.string()));

  std::string error;
  fs::path data = PrepareDataFolder(options.data, error);
  if (data.empty()) return Fail(error);

  ParsedScript script;
  std::string scriptName = options.script.filename().string();
  if (!options.script.empty()) {
    if (!fs::is_regular_file(options.script, ec))
      return Fail(fmt::format("script file '{}' does not exist", options.script.string()));
    auto text = ReadFile(options.script);
    if (!text) return Fail(fmt::format("cannot read script file '{}'", options.script.string()));
    script = ParsePlayScript(*text);
    if (script.error) return Fail(fmt::format("{}:{}: {}", scriptName, script.error->line, script.error->message));
  }

  engine::WorldOptions worldOptions;
  worldOptions.contentRoot = fs::absolute(options.content, ec).lexically_normal();
  worldOptions.dataRoot = data;
  worldOptions.seed = options.seed;
  const bool demoSession = options.script.empty() && !options.frames;
  worldOptions.echoLog = options.echoLog || !demoSession;
  Say(fmt::format("Tovik World: content {}, data {}, seed {}", worldOptions.contentRoot.string(), data.string(),
                  options.seed));
  engine::World world(worldOptions);
  LoadContent(world);

  if (!options.script.empty()) {
    Say(fmt::format("playing {} ({} commands)", scriptName, script.commands.size()));
    EngineDevice device(world);
    ScriptRunner player(world, device, data, Say);
    if (auto failed = player.Run(script.commands))
      return Fail(fmt::format("{}:{}: {}", scriptName, failed->line, failed->message));
  }
  if (demoSession) {
    Say("playing the demo session");
    EngineDevice device(world);
    DemoSession demo(world, device, Say);
    bool played = demo.Run();
    Summarise(world);
    WriteLog(world, data / "tovik-world.log");
    if (!played) return Fail("the demo session stopped: " + demo.Failure() + " (see tovik-world.log in the data folder)");
    Say(fmt::format("demo finished; the save files are in {}", (data / "Storage").string()));
    return 0;
  }
  world.StepFrames(options.frames.value_or(0));
  Summarise(world);
  return 0;
}

}  // namespace runner
