#include "app/lib/ScriptRunner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/lib/DataFolder.h"
#include "app/lib/SceneState.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace runner {

namespace {
std::string PointerName(int pointer) { return pointer < 0 ? "the mouse" : fmt::format("pointer {}", pointer); }

ScriptPoint Lerp(const ScriptPoint& a, const ScriptPoint& b, float t) {
  return {a.space, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, ScriptDevice& device, std::filesystem::path dataRoot,
                           AccountFn account)
    : world_(world), device_(device), dataRoot_(std::move(dataRoot)), account_(std::move(account)) {}

std::optional<ScriptError> ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (const auto& c : commands) {
    if (account_) account_(fmt::format("line {}: {}", c.line, Describe(c)));
    std::string error;
    if (!Execute(c, error)) return ScriptError{c.line, error};
  }
  return std::nullopt;
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string& error) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::WaitFrames:
      world_.StepFrames(c.frames);
      return true;
    case K::WaitSeconds:
      world_.StepSeconds(c.seconds);
      return true;
    case K::Press:
      return Press(c.pointer, c.from, error);
    case K::Move:
      return Move(c.pointer, c.from, error);
    case K::Release:
      return Release(c.pointer, c.hasPoint ? &c.from : nullptr, error);
    case K::Drag:
      return Drag(c, error);
    case K::Tap:
      return Press(c.pointer, c.from, error) && Release(c.pointer, nullptr, error);
    case K::Back:
      if (!device_.Back(error)) return false;
      world_.Step();
      return true;
    case K::Click:
      if (!device_.Click(c.text, error)) return false;
      world_.Step();
      return true;
    case K::Pause:
      world_.PauseApplication();
      world_.Step();
      return true;
    case K::Resume:
      world_.ResumeApplication();
      world_.Step();
      return true;
    case K::Screenshot:
      return Screenshot(c.text, error);
    case K::State:
      return WriteState(c.text, error);
    case K::Log:
      world_.GetLog().Info(c.text);
      return true;
  }
  error = "unknown command";
  return false;
}

bool ScriptRunner::Press(int pointer, const ScriptPoint& at, std::string& error) {
  PointerState& state = State(pointer);
  if (state.pressed) {
    error = fmt::format("{} is already pressed", PointerName(pointer));
    return false;
  }
  engine::Vec2 screen;
  if (!device_.ToScreen(at, screen, error) || !device_.Press(pointer, screen, error)) return false;
  state = {true, screen};
  world_.Step();
  return true;
}

bool ScriptRunner::Move(int pointer, const ScriptPoint& at, std::string& error) {
  engine::Vec2 screen;
  if (!device_.ToScreen(at, screen, error) || !device_.Move(pointer, screen, error)) return false;
  State(pointer).position = screen;
  world_.Step();
  return true;
}

bool ScriptRunner::Release(int pointer, const ScriptPoint* at, std::string& error) {
  PointerState& state = State(pointer);
  if (!state.pressed) {
    error = fmt::format("{} is not pressed", PointerName(pointer));
    return false;
  }
  engine::Vec2 screen = state.position;
  if (at && !device_.ToScreen(*at, screen, error)) return false;
  if (!device_.Release(pointer, screen, error)) return false;
  state = {false, screen};
  world_.Step();
  return true;
}

bool ScriptRunner::Drag(const ScriptCommand& c, std::string& error) {
  if (!Press(c.pointer, c.from, error)) return false;
  for (int i = 1; i <= c.frames; ++i)
    if (!Move(c.pointer, Lerp(c.from, c.to, static_cast<float>(i) / static_cast<float>(c.frames)), error)) return false;
  return Release(c.pointer, nullptr, error);
}

bool ScriptRunner::WriteState(const std::string& name, std::string& error) {
  auto file = ResolveOutputFile(dataRoot_, name, error);
  if (!file) return false;
  if (!world_.Files().WriteAllText(*file, DumpSceneState(world_).dump(2) + "\n")) {
    error = fmt::format("cannot write '{}'", file->string());
    return false;
  }
  if (account_) account_(fmt::format("wrote the state to {}", file->string()));
  return true;
}

bool ScriptRunner::Screenshot(const std::string& name, std::string& error) {
  auto file = ResolveOutputFile(dataRoot_, name, error);
  if (!file || !device_.Screenshot(*file, error)) return false;
  if (account_) account_(fmt::format("wrote a screenshot to {}", file->string()));
  return true;
}

}  // namespace runner
