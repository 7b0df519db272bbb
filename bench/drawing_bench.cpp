// Drawing every SVG the demo content names, at the pixel sizes its sprites ask for (what loading the
// content costs for its pictures; the target is under 100 ms), and rendering the 1080 x 1920 screen
// of 500 sprites that show those drawings (transparent corners, antialiased edges).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;

// Each drawing of the content's sprite records with its pixel size, once.
std::vector<std::tuple<fs::path, int, int>> ContentDrawings() {
  // The set drops repeated file-and-size pairs and sorts the rest, so the result does not depend
  // on the order in which the folders list their files. One file asked for at two sizes stays as
  // two entries.
  std::set<std::tuple<fs::path, int, int>> found;
  const fs::path root = TOVIK_CONTENT;
  for (const char* folder : {"bundles", "assetbundles"})
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
      // below, so that bundle is passed over.
      const nlohmann::json bundle = nlohmann::json::parse(in, nullptr, false);
      if (!bundle.is_object() || !bundle.contains("assets")) continue;
      for (const auto& record : bundle["assets"]) {
        if (!record.is_object() || !record.contains("drawing")) continue;
        // A record without a size counts as 100 x 100; a list shorter than two numbers throws at
        // at().
        const auto size = record.value("size", std::vector<int>{100, 100});
        found.emplace(root / record["drawing"].get<std::string>(), size.at(0), size.at(1));
      }
    }
  return {found.begin(), found.end()};
}

void BM_DrawEveryContentSvg(benchmark::State& state) {
  // Collected before the loop, so searching the folders and parsing the bundles stay out of the
  // timing.
  const auto drawings = ContentDrawings();
  engine::World world;
  for (auto _ : state) {
    // Made anew in each iteration, so no pass finds drawings kept by the one before.
    engine::DrawingCache cache;
    std::string error;
    for (const auto& [file, w, h] : drawings)
      if (!cache.Get(world.Files(), file, w, h, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(cache.RenderCount());
  }
  state.counters["drawings"] = static_cast<double>(drawings.size());
}
BENCHMARK(BM_DrawEveryContentSvg)->Unit(benchmark::kMillisecond);

// The screen of the 500-sprite render benchmark, its sprites showing the content's 100 x 100 drawings.
void BM_RenderScreen500DrawnSprites(benchmark::State& state) {
  engine::World world;
  world.Device().screenWidth = 1080;
  world.Device().screenHeight = 1920;
  engine::SceneObject* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  // On this screen 9.6 goes with a half width of 9.6 * 1080 / 1920 = 5.4, the bounds of the random
  // positions below.
  cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;

  std::vector<engine::Sprite*> sprites;
  std::string error;
  for (const auto& [file, w, h] : ContentDrawings()) {
    if (w != 100 || h != 100) continue;
    engine::Texture2D* texture = world.System<engine::RenderSystem>().Drawings().Get(world.Files(), file, w, h, error);
    if (texture) sprites.push_back(engine::Sprite::Create(world, texture, {0, 0, 100, 100}, {0.5f, 0.5f}, 78));
  }
  // Must come before the sprites are handed out, where the index is taken modulo this count.
  if (sprites.empty()) {
    state.SkipWithError("no 100 x 100 drawings in the content");
    return;
  }
  engine::Random& rand = world.Rand();
  for (int i = 0; i < 500; ++i) {
    engine::SceneObject* o = world.CreateObject("Sprite");
    // Braces evaluate left to right, so the random draws keep a fixed order; moving or adding one
    // changes the whole scene that follows.
    o->transform().SetPosition({rand.Range(-5.4f, 5.4f), rand.Range(-9.6f, 9.6f), rand.Range(-1.0f, 1.0f)});
    const float scale = rand.Range(0.5f, 1.5f);
    o->transform().SetLocalScale({scale, scale, 1});
    o->transform().SetEulerAngles({0, 0, rand.Range(0.0f, 360.0f)});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
    r->sortingOrder = rand.Range(0, 10);
    // Indices 0, 3, 6 up to 498 are half transparent: 167 of the 500.
    r->color = engine::Color(1, 1, 1, i % 3 == 0 ? 0.5f : 1.0f);
  }
  // The only step of this world: the timed loop just renders, so the objects are not stepped
  // between iterations.
  world.Step();
  auto& render = world.System<engine::RenderSystem>();
  for (auto _ : state) {
    render.RenderScreen();
    benchmark::DoNotOptimize(render.ScreenPicture().Data().data());
  }
  // The 500 has to match the count of the creation loop, or the per-sprite rate is wrong.
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_RenderScreen500DrawnSprites)->Unit(benchmark::kMillisecond);

}  // namespace
