// Rendering the 1080 x 1920 screen picture of a scene of 500 sprites, and the same as a PNG screenshot.
// Each of the two is also timed beside a floor written here, the plainest fast way to do the same
// work: a fixed-point span blit of the same sprites, and a minimal PNG writer over libdeflate at its
// fastest level. Those pairs report the project's time, the floor's and their ratio.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "PlainPictures.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A portrait screen, a camera of 100 pixels per unit and 500 sprites of 64 to 192 pixels in
// overlapping piles, a third of them translucent.
std::unique_ptr<engine::World> MakeScene(int sprites) {
  auto world = std::make_unique<engine::World>();
  world->Device().screenWidth = 1080;
  world->Device().screenHeight = 1920;
  engine::SceneObject* cam = world->CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;

  engine::Texture2D* texture = engine::Texture2D::Create(*world, 128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      texture->SetPixel(x, y, engine::Color(x / 127.0f, y / 127.0f, 0.5f, ((x / 16 + y / 16) % 2) ? 1.0f : 0.6f));
  engine::Sprite* sprite = engine::Sprite::Create(*world, texture, {0, 0, 128, 128}, {0.5f, 0.5f}, 100);

  engine::Random& rand = world->Rand();
  for (int i = 0; i < sprites; ++i) {
    engine::SceneObject* o = world->CreateObject("Sprite");
    o->transform().SetPosition({rand.Range(-5.4f, 5.4f), rand.Range(-9.6f, 9.6f), rand.Range(-1.0f, 1.0f)});
    const float scale = rand.Range(0.5f, 1.5f);
    o->transform().SetLocalScale({scale, scale, 1});
    o->transform().SetEulerAngles({0, 0, rand.Range(0.0f, 360.0f)});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingOrder = rand.Range(0, 10);
    r->color = engine::Color(1, 1, 1, i % 3 == 0 ? 0.5f : 1.0f);
  }
  world->Step();
  return world;
}

void BM_RenderScreen500Sprites(benchmark::State& state) {
  auto world = MakeScene(500);
  auto& render = world->System<engine::RenderSystem>();
  for (auto _ : state) {
    render.RenderScreen();
    benchmark::DoNotOptimize(render.ScreenPicture().Data().data());
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_RenderScreen500Sprites)->Unit(benchmark::kMillisecond);

void BM_ScreenshotPng500Sprites(benchmark::State& state) {
  auto world = MakeScene(500);
  size_t bytes = 0;
  for (auto _ : state) {
    auto png = engine::CaptureScreenshotPng(*world);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScreenshotPng500Sprites)->Unit(benchmark::kMillisecond);

using engine::Color32;

// Time this thread spent on the CPU: the machine is shared, so wall time would count other programs.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Runs project and floor once per iteration; the iteration time is the project's.
template <class Project, class Floor>
void TimeAgainstFloor(benchmark::State& state, Project&& project, Floor&& floor) {
  double projectTotal = 0, floorTotal = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    project();
    const double t1 = ThreadSeconds();
    floor();
    const double t2 = ThreadSeconds();
    projectTotal += t1 - t0;
    floorTotal += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["project_ms"] = projectTotal / n * 1e3;
  state.counters["floor_ms"] = floorTotal / n * 1e3;
  state.counters["ratio"] = floorTotal > 0 ? projectTotal / floorTotal : 0;
}

void BM_RenderVsSpanBlit500Sprites(benchmark::State& state) {
  auto world = MakeScene(500);
  auto& render = world->System<engine::RenderSystem>();
  const bench::BlitScene scene = bench::PrepareBlit(*world, *engine::Camera::Main(*world));
  const int width = render.ScreenPicture().Width(), height = render.ScreenPicture().Height();
  std::vector<Color32> floor(static_cast<size_t>(width) * height);
  // How far the floor's picture is from the project's: pixels differing by more than two levels.
  render.RenderScreen();
  bench::SpanBlit(scene, floor, width, height);
  size_t off = 0;
  for (size_t i = 0; i < floor.size(); ++i) {
    const Color32 a = floor[i], b = render.ScreenPicture().Data()[i];
    off += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
  }
  TimeAgainstFloor(
      state,
      [&] {
        render.RenderScreen();
        benchmark::DoNotOptimize(render.ScreenPicture().Data().data());
      },
      [&] {
        bench::SpanBlit(scene, floor, width, height);
        benchmark::DoNotOptimize(floor.data());
      });
  state.counters["floor_off_pct"] = 100.0 * static_cast<double>(off) / static_cast<double>(floor.size());
}
BENCHMARK(BM_RenderVsSpanBlit500Sprites)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PngVsLibdeflate500Sprites(benchmark::State& state) {
  auto world = MakeScene(500);
  auto& render = world->System<engine::RenderSystem>();
  render.RenderScreen();
  const engine::Texture& screen = render.ScreenPicture();
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
  size_t bytes = 0, floorBytes = 0;
  TimeAgainstFloor(
      state,
      [&] {
        const std::vector<uint8_t> png = engine::EncodePng(screen.Width(), screen.Height(), screen.Data(), false);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
      },
      [&] {
        const std::vector<uint8_t> png = bench::MinimalPng(compressor, screen.Width(), screen.Height(), screen.Data());
        floorBytes = png.size();
        benchmark::DoNotOptimize(png.data());
      });
  libdeflate_free_compressor(compressor);
  state.counters["png_bytes"] = static_cast<double>(bytes);
  state.counters["floor_png_bytes"] = static_cast<double>(floorBytes);
}
BENCHMARK(BM_PngVsLibdeflate500Sprites)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
