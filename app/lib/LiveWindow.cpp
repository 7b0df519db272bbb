#include "app/lib/LiveWindow.h"

#include <dlfcn.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "game/core/scenes/SceneBuilder.h"

namespace runner {

namespace {
// Frames a close may take to finish a scene change and write the save (ten seconds of game time).
constexpr int kCloseFrames = 600;
}  // namespace

engine::WindowSettings LiveWindowSettings() {
  // The rasteriser draws the demo room at 1080 x 1920 in well over a frame's budget (see
  // bench/window_bench.cpp), at half that size within it: the picture is drawn at half size and
  // scaled up to the window.
  engine::WindowSettings settings;
  settings.screenWidth = 540;
  settings.screenHeight = 960;
  settings.scaledUp = true;
  return settings;
}

std::unique_ptr<engine::GameWindow> LoadGameWindow(std::string& error) {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path module = program.parent_path() / engine::kWindowModuleFile;
  // The module stays loaded to the end of the run: the window's code lives in it.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = fmt::format("the window module could not be loaded ({})", dlerror());
    return nullptr;
  }
  auto create = reinterpret_cast<engine::CreateGameWindowFn>(dlsym(handle, engine::kCreateGameWindowSymbol));
  if (!create) {
    error = fmt::format("'{}' is no window module: it has no {}", module.string(), engine::kCreateGameWindowSymbol);
    return nullptr;
  }
  return std::unique_ptr<engine::GameWindow>(create());
}

bool SaveSceneOnClose(engine::World& world) {
  SceneBuilder* loader = SceneBuilder::Instance();
  if (!loader) return false;
  for (int i = 0; i < kCloseFrames && loader->IsSceneLoading(); ++i) world.Step();
  if (loader->IsSceneLoading()) return false;
  const engine::RoutineHandle save = loader->StartRoutine(loader->GetSceneDelegate().OnSceneUnload());
  for (int i = 0; i < kCloseFrames && world.Routines().IsRunning(save); ++i) world.Step();
  return !world.Routines().IsRunning(save);
}

}  // namespace runner
