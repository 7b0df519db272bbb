// The window's frames. SDL runs on its dummy video driver (a software renderer), so the benchmarks
// need no display.
//
// BM_StillAgainstMovingHomeScreen: 600 frames of the window on the home screen standing still,
// against the same 600 frames with one sprite moved each frame; the figure is the still frames'
// processor time, the floor the moving ones'. Target: the still screen under a tenth of the moving
// one (x_floor under 0.1), as a still picture is neither drawn nor uploaded again.
//
// BM_PresentMovingBedroomFrame: one frame of the demo bedroom with a sprite moved: the rasteriser
// draws the screen picture, the window uploads it into its SDL texture and shows it; the floor is a
// plain upload and present of a picture of the same size. Target: under 8 ms at the window's
// drawing size (540 x 960), so that 60 frames a second leave room for the game's own frame work.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "FloorTimer.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/LiveWindow.h"
#include "app/lib/PlayScript.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/SdlGameWindow.h"

namespace {

constexpr double kTargetMs = 8;
constexpr double kTargetStillShare = 0.1;
constexpr int kFrames = 600;

constexpr const char* kToHome = "expect scene HomeScreen01\nwait 60\n";
// The demo's road from the home screen into the bedroom.
constexpr const char* kToBedroom =
    "expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
    "tap object Tile_Bedroom\nexpect scene Home_Floor1\nwait 60\n";

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::unique_ptr<engine::World> Open(const char* road, int width, int height, std::string& error) {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  auto world = std::make_unique<engine::World>(options);
  world->Device().screenWidth = width;
  world->Device().screenHeight = height;
  runner::LoadContentBundles(*world);
  runner::LoadFirstScene(*world);
  runner::ParsedScript script = runner::ParsePlayScript(road);
  runner::EngineDevice device(*world);
  runner::ScriptRunner player(*world, device, world->Files().DataRoot(), nullptr);
  if (auto failed = player.Run(script.commands)) error = failed->message;
  return world;
}

bool OpenWindow(engine::SdlGameWindow& window, int width, int height, std::string& error) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::WindowSettings settings;
  settings.screenWidth = width;
  settings.screenHeight = height;
  settings.windowWidth = width;
  settings.windowHeight = height;
  return window.Open(settings, error);
}

// A sprite drawn in the scene, moved a little to and fro.
class Mover {
 public:
  explicit Mover(engine::World& world) {
    for (engine::SpriteRenderer* r : world.FindObjectsOfType<engine::SpriteRenderer>())
      if (r->sprite && !sprite_) sprite_ = r;
  }
  bool Found() const { return sprite_ != nullptr; }
  void Move() {
    step_ = -step_;
    sprite_->transform().SetPosition(sprite_->transform().Position() + engine::Vec3{step_, 0, 0});
  }

 private:
  engine::SpriteRenderer* sprite_ = nullptr;
  float step_ = 0.05f;
};

void BM_StillAgainstMovingHomeScreen(benchmark::State& state) {
  const engine::WindowSettings live = runner::LiveWindowSettings();
  std::string error;
  auto world = Open(kToHome, live.screenWidth, live.screenHeight, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  engine::SdlGameWindow window;
  if (!OpenWindow(window, live.screenWidth, live.screenHeight, error)) return state.SkipWithError(error.c_str());
  Mover mover(*world);
  if (!mover.Found()) return state.SkipWithError("the home screen shows no sprite");
  double clock = 100;
  auto frames = [&](bool moving) {
    const double start = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
      if (moving) mover.Move();
      clock += 1.0 / 60;
      window.Frame(*world, clock);
    }
    return CpuSeconds() - start;
  };
  double still = 0, moving = 0;
  int64_t stillUploads = 0;
  for (auto _ : state) {
    moving += frames(true);
    const int64_t uploads = window.Uploads();
    const double seconds = frames(false);
    stillUploads += window.Uploads() - uploads;
    still += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["floor_ms"] = benchmark::Counter(moving * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["x_floor"] = moving > 0 ? still / moving : 0;
  state.counters["target_x_floor"] = kTargetStillShare;
  state.counters["still_uploads"] = benchmark::Counter(static_cast<double>(stillUploads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StillAgainstMovingHomeScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Arguments: the game's screen picture, width and height.
void BM_PresentMovingBedroomFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::string error;
  auto world = Open(kToBedroom, width, height, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  engine::SdlGameWindow window;
  if (!OpenWindow(window, width, height, error)) return state.SkipWithError(error.c_str());
  Mover mover(*world);
  if (!mover.Found()) return state.SkipWithError("the bedroom shows no sprite");

  // The floor: the same number of pixels uploaded into a texture of its own and shown.
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window.WindowId()));
  SDL_Texture* plain =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!plain) return state.SkipWithError(SDL_GetError());
  const std::vector<uint32_t> picture(static_cast<size_t>(width) * height, 0xFF8040C0u);
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] {
      mover.Move();
      window.Present(*world);
    });
    timer.Floor([&] {
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(plain, nullptr, &pixels, &pitch) != 0) return;
      for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                    picture.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
      SDL_UnlockTexture(plain);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, plain, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    });
  }
  SDL_DestroyTexture(plain);
  timer.Report();
  state.counters["target_ms"] = kTargetMs;
}
BENCHMARK(BM_PresentMovingBedroomFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The rasteriser's part alone, for comparison: the picture drawn, nothing uploaded.
void BM_DrawBedroomPicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::string error;
  auto world = Open(kToBedroom, width, height, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  auto& render = world->System<engine::RenderSystem>();
  for (auto _ : state) {
    render.RenderScreen();
    benchmark::DoNotOptimize(render.ScreenPicture().Data().data());
  }
}
BENCHMARK(BM_DrawBedroomPicture)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
