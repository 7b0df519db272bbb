// Rendering the 1080 x 1920 screen picture of a scene of 500 sprites, and the same as a PNG screenshot.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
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

}  // namespace
