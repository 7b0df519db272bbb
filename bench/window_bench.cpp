// Presenting one frame of the demo bedroom in the window: the software rasteriser draws the screen
// picture, the window uploads it into its SDL texture and shows it. SDL runs on its dummy video
// driver (a software renderer), so the benchmark needs no display. Target: under 8 ms at the window's
// full 1080 x 1920, so that 60 frames a second leave room for the game's own frame work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/PlayScript.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/SdlGameWindow.h"

namespace {

constexpr double kTargetMs = 8;

// The demo's road from the home screen into the bedroom.
constexpr const char* kToBedroom =
    "expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
    "tap object Tile_Bedroom\nexpect scene Home_Floor1\nwait 60\n";

std::unique_ptr<engine::World> OpenBedroom(int width, int height, std::string& error) {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  auto world = std::make_unique<engine::World>(options);
  world->Device().screenWidth = width;
  world->Device().screenHeight = height;
  runner::LoadContentBundles(*world);
  runner::LoadFirstScene(*world);
  runner::ParsedScript script = runner::ParsePlayScript(kToBedroom);
  runner::EngineDevice device(*world);
  runner::ScriptRunner player(*world, device, world->Files().DataRoot(), nullptr);
  if (auto failed = player.Run(script.commands)) error = failed->message;
  return world;
}

// Arguments: the game's screen picture, width and height.
void BM_PresentBedroomFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto world = OpenBedroom(width, height, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  engine::SdlGameWindow window;
  engine::WindowSettings settings;
  settings.screenWidth = width;
  settings.screenHeight = height;
  settings.windowWidth = width;
  settings.windowHeight = height;
  if (!window.Open(settings, error)) return state.SkipWithError(error.c_str());
  for (auto _ : state) window.Present(*world);
  state.counters["target_ms"] = kTargetMs;
}
BENCHMARK(BM_PresentBedroomFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The rasteriser's part alone, for comparison: the picture drawn, nothing uploaded.
void BM_DrawBedroomPicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::string error;
  auto world = OpenBedroom(width, height, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  auto& render = world->System<engine::RenderSystem>();
  for (auto _ : state) {
    render.RenderScreen();
    benchmark::DoNotOptimize(render.ScreenPicture().Data().data());
  }
}
BENCHMARK(BM_DrawBedroomPicture)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace
