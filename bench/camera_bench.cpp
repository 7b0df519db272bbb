// One photo of a 500-object room at 1080 x 1920, in two parts (the viewfinder's render with its
// read-back and frame; the PNG encode and its write into the file store), and one paint stroke of
// 100 segments on a paint board. Each beside a floor: for the render, the same sprites drawn by the
// span blit (PlainPictures.h) and framed with plain fills; for the encode, the minimal PNG writer
// over libdeflate at level 1 (PlainPictures.h) and the file replaced with plain stdio (PlainFloors.h);
// for the stroke, the same dabs written into a bare pixel array.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "FloorTimer.h"
#include "PlainFloors.h"
#include "PlainPictures.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/StorageManager.h"
#include "game/objects/common/Drawable.h"
#include "game/objects/common/IOCamera.h"

namespace {

using bench::FloorTimer;
using engine::Color32;

// With the view 19.2 units high, 1920 rows give 100 pixels a unit, the density the room's sprite
// is made with, so a prop at scale 1 covers 128 pixels and one at 0.5 covers 64.
constexpr int kWidth = 1080, kHeight = 1920;

// 500 sprites of 64 to 192 pixels over a 10.8 x 19.2 unit view, a third translucent, and a
// viewfinder camera drawing them into a portrait render texture.
struct Room {
  // Owns the scene. The viewfinder pointer below points into it, so it is valid only while this
  // world lives; moving a Room keeps it valid, as the world stays at its heap address.
  std::unique_ptr<engine::World> world;
  engine::Camera* viewfinder = nullptr;
};

Room MakeRoom(int objects) {
  Room room;
  room.world = std::make_unique<engine::World>();
  engine::World& world = *room.world;
  engine::SceneObject* focus = world.CreateObject("Focus");
  focus->transform().SetPosition({0, 0, -10});
  room.viewfinder = focus->AddComponent<engine::Camera>();
  // Half the height of the view: 9.6 gives 19.2 units from bottom to top, and the 1080:1920 target
  // makes it 10.8 wide.
  room.viewfinder->orthographicSize = 9.6f;
  room.viewfinder->SetTargetTexture(engine::RenderTexture::Create(world, kWidth, kHeight));
  engine::Texture2D* texture = engine::Texture2D::Create(world, 128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) texture->SetPixel(x, y, engine::Color(x / 127.0f, y / 127.0f, 0.5f, 1));
  // All props share this one sprite. PrepareBlit depends on that, since it keeps a single texture
  // for all its quads.
  engine::Sprite* sprite = engine::Sprite::Create(world, texture, {0, 0, 128, 128}, {0.5f, 0.5f}, 100);
  engine::Random& rand = world.Rand();
  for (int i = 0; i < objects; ++i) {
    engine::SceneObject* o = world.CreateObject("Prop");
    // Centres are spread over the whole view, so props near an edge hang over it and have to be
    // clipped. The braces fix the order of the random draws: x, y, z, then the scale below.
    o->transform().SetPosition({rand.Range(-5.4f, 5.4f), rand.Range(-9.6f, 9.6f), rand.Range(-1.0f, 1.0f)});
    const float scale = rand.Range(0.5f, 1.5f);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    // The texture is opaque, so the tint's alpha alone decides the blending: with 500 objects, 167
    // (0, 3, ... 498) are blended and 333 overwrite what lies under them.
    r->color = engine::Color(1, 1, 1, i % 3 == 0 ? 0.5f : 1.0f);
  }
  world.Step();
  return room;
}

void BM_PhotoRender500Objects(benchmark::State& state) {
  Room room = MakeRoom(500);
  engine::World& world = *room.world;
  engine::RenderTexture* target = room.viewfinder->TargetTexture();
  engine::Texture2D shot(kWidth, kHeight);
  // Taken once, before the loop. It stays true to the scene because the world is not stepped
  // again.
  const bench::BlitScene sprites = bench::PrepareBlit(world, *room.viewfinder);
  std::vector<Color32> floor(static_cast<size_t>(kWidth) * kHeight);
  FloorTimer timer(state, FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] {
      // ReadPixels is given no source, so the viewfinder's target is made the active one before it
      // and released after the frame is painted.
      engine::RenderTexture::SetActive(world, target);
      room.viewfinder->Render();
      shot.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
      Core::IOCamera::PaintFrame(shot);
      engine::RenderTexture::SetActive(world, nullptr);
      benchmark::DoNotOptimize(shot.Data().data());
    });
    timer.Floor([&] {
      // Starts by filling the whole picture with the background, which wipes the frame and sprites
      // of the previous iteration.
      bench::SpanBlit(sprites, floor, kWidth, kHeight);
      const Color32 black{0, 0, 0, 255};
      for (int y = 0; y < kHeight; ++y) {
        Color32* row = floor.data() + static_cast<size_t>(y) * kWidth;
        // Rows 0 to 4 and 1915 to 1919 are black over their full width; the rows between get
        // columns 0 to 5 and 1075 to 1079.
        if (y < 5 || y >= kHeight - 5) {
          std::fill(row, row + kWidth, black);
        } else {
          std::fill(row, row + 6, black);
          std::fill(row + kWidth - 5, row + kWidth, black);
        }
      }
      benchmark::DoNotOptimize(floor.data());
    });
  }
  timer.Report();
}
// Each iteration runs both the work and its floor, so the library's own clock would add them
// together; manual time makes it use the time handed to the state instead.
BENCHMARK(BM_PhotoRender500Objects)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PhotoEncodeAndWrite(benchmark::State& state) {
  Room room = MakeRoom(500);
  engine::World& world = *room.world;
  // The photo is rendered, read back and framed once, outside the timing, so both encoders get the
  // same pixels in every iteration.
  engine::RenderTexture::SetActive(world, room.viewfinder->TargetTexture());
  room.viewfinder->Render();
  engine::Texture2D shot(kWidth, kHeight);
  shot.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
  Core::IOCamera::PaintFrame(shot);
  // Made once and reused, so its allocation is not part of the floor's time.
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
  const std::string floorFile = (world.Files().DataRoot() / "floor.png").string();
  // Set inside the timed lambda and read after the loop: it holds the size from the last run of
  // the work, or 0 if that never ran.
  size_t bytes = 0;
  FloorTimer timer(state, FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] {
      const std::vector<uint8_t> png = shot.EncodeToPNG();
      bytes = png.size();
      StorageManager::Write(Core::IOCamera::PhotoFileName("Bench", 9), std::span<const uint8_t>(png));
    });
    timer.Floor([&] {
      // The raw rows come to 1920 * (1080 * 3 + 1) = 6,222,720 bytes before compression; alpha is
      // dropped.
      const std::vector<uint8_t> png = bench::MinimalPng(compressor, kWidth, kHeight, shot.Data());
      // The view carries the length explicitly, since PNG data contains zero bytes.
      bench::WriteReplacing(floorFile, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    });
  }
  libdeflate_free_compressor(compressor);
  timer.Report();
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PhotoEncodeAndWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 1024 x 768 board at 100 pixels a unit; the stroke runs 100 segments of about 6 pixels.
void BM_PaintStroke100Segments(benchmark::State& state) {
  auto world = std::make_unique<engine::World>();
  engine::SceneObject* root = world->CreateObject("Room");
  auto* hub = root->AddComponent<Core::Systems::InteractiveSystem>();
  engine::SceneObject* object = world->CreateObject("Board", root);
  object->AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::Sprite::CreateSolid(*world, engine::Color::White(), 1024, 768, 100));
  // The board's size in units: 1024 / 100 by 768 / 100.
  object->AddComponent<engine::BoxCollider2D>()->SetSize({10.24f, 7.68f});
  auto* board = object->AddComponent<Core::Entities::Drawable>();
  board->isStatic = true;
  board->SetISystem(hub);
  world->Step();
  std::vector<engine::Vec2> points;
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100;
    // One sine wave across the board. Each segment moves 0.06 units in x, 6 pixels, and up to
    // about 0.126 in y where the wave is steepest, so lengths run from about 6 to 14 pixels. All
    // points stay inside the board's half size of 5.12 by 3.84.
    points.push_back({-3 + 6 * t, 2 * std::sin(t * 6.28f)});
  }
  std::vector<Color32> floor(1024 * 768, Color32{255, 255, 255, 255});
  std::vector<engine::Vec2> pixels;
  // Converted before the loop, so the floor's time covers only the writing of dabs.
  for (engine::Vec2 p : points) pixels.push_back(board->WorldToPixelCoordinates(p));
  FloorTimer timer(state, FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] {
      board->OnPointerDown(points.front(), 0);
      // Starts at 1 because the press already took point 0: 101 points make 100 drags.
      for (size_t i = 1; i < points.size(); ++i) board->OnPointerDrag(points[i], 0);
      board->OnPointerUp(points.back(), 0);
      benchmark::DoNotOptimize(board->drawable_texture->Data().data());
    });
    timer.Floor([&] {
      const Color32 red{255, 0, 0, 255};
      auto dab = [&](float cx, float cy) {
        // A dab is a 7 x 7 square around the truncated centre: cx = 212.4 covers columns 209 to
        // 215. The bounds test below keeps a dab at the border from writing outside the array or
        // into a neighbouring row.
        const int x0 = static_cast<int>(cx) - 3, y0 = static_cast<int>(cy) - 3;
        for (int y = y0; y <= y0 + 6; ++y)
          for (int x = x0; x <= x0 + 6; ++x)
            if (x >= 0 && x < 1024 && y >= 0 && y < 768) floor[static_cast<size_t>(y) * 1024 + x] = red;
      };
      dab(pixels.front().x, pixels.front().y);
      for (size_t i = 1; i < pixels.size(); ++i) {
        const engine::Vec2 a = pixels[i - 1], d = pixels[i] - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Dabs are one pixel apart from the segment's start: a length of 6.5 gives s = 0 to 6, and
        // the end point is drawn as the start of the next segment. The division needs a length
        // above zero, which holds because x grows from point to point.
        for (int s = 0; s <= static_cast<int>(length); ++s) dab(a.x + d.x * s / length, a.y + d.y * s / length);
      }
      benchmark::DoNotOptimize(floor.data());
    });
  }
  timer.Report();
}
BENCHMARK(BM_PaintStroke100Segments)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
