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

// One sprite as the span blit draws it: corners in pixels, texture coordinates in 16.16 texels as an
// affine function of the pixel position, and its tint in bytes.
struct BlitQuad {
  std::array<engine::Vec2, 4> corners;
  int32_t u0, v0, dudx, dvdx, dudy, dvdy;  // texel coordinates at pixel (0, 0) and their steps
  Color32 tint;
};

// The sprites of the scene in drawing order, with the texture they share padded by one texel of
// clamped border all round, so coordinates that round just outside the sprite need no clamp.
struct BlitScene {
  std::vector<BlitQuad> quads;
  std::vector<Color32> texels;
  int stride = 0;
  Color32 background;
};

int32_t Fixed(double v) { return static_cast<int32_t>(std::lround(v * 65536)); }

BlitScene PrepareBlit(engine::World& world) {
  BlitScene scene;
  const engine::Camera& camera = *engine::Camera::Main(world);
  scene.background = Color32::From(camera.backgroundColor);
  const engine::Texture* texture = nullptr;
  for (engine::Renderer* r : engine::DrawOrder(world, camera.cullingMask)) {
    const auto* sprite = static_cast<const engine::SpriteRenderer*>(r);
    const engine::Sprite& s = *sprite->GetSprite();
    texture = s.GetTexture();
    const engine::SpriteQuadGeometry g =
        engine::SpriteQuad(s, r->Owner().transform().LocalToWorld(), sprite->flipX, sprite->flipY);
    BlitQuad q;
    for (size_t i = 0; i < 4; ++i) q.corners[i] = camera.WorldToScreenPoint(g.positions[i]).xy();
    // Solve texel = A * pixel + B from corners 0, 1 and 3 (the quad is a parallelogram).
    const engine::Vec2 p0 = q.corners[0], e1 = q.corners[1] - p0, e3 = q.corners[3] - p0;
    const double det = static_cast<double>(e1.x) * e3.y - static_cast<double>(e1.y) * e3.x;
    const double w = texture->Width(), h = texture->Height();
    const double du1 = (g.uvs[1].x - g.uvs[0].x) * w, du3 = (g.uvs[3].x - g.uvs[0].x) * w;
    const double dv1 = (g.uvs[1].y - g.uvs[0].y) * h, dv3 = (g.uvs[3].y - g.uvs[0].y) * h;
    const double dudx = (du1 * e3.y - du3 * e1.y) / det, dudy = (du3 * e1.x - du1 * e3.x) / det;
    const double dvdx = (dv1 * e3.y - dv3 * e1.y) / det, dvdy = (dv3 * e1.x - dv1 * e3.x) / det;
    // One texel of border: coordinates are shifted by one.
    q.u0 = Fixed(g.uvs[0].x * w + 1 - dudx * p0.x - dudy * p0.y);
    q.v0 = Fixed(g.uvs[0].y * h + 1 - dvdx * p0.x - dvdy * p0.y);
    q.dudx = Fixed(dudx), q.dvdx = Fixed(dvdx), q.dudy = Fixed(dudy), q.dvdy = Fixed(dvdy);
    q.tint = Color32::From(sprite->color);
    scene.quads.push_back(q);
  }
  const int tw = texture->Width(), th = texture->Height();
  scene.stride = tw + 2;
  scene.texels.resize(static_cast<size_t>(scene.stride) * (th + 2));
  for (int y = 0; y < th + 2; ++y)
    for (int x = 0; x < tw + 2; ++x)
      scene.texels[static_cast<size_t>(y) * scene.stride + x] = texture->GetPixel32(x - 1, y - 1);
  return scene;
}

// x * y / 255, rounded, for bytes.
inline uint32_t MulDiv255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// Draws the quads over the camera's (opaque) background: per row the span between the edges is found and clipped
// once, then walked with fixed-point texture coordinates, blending in integers.
void SpanBlit(const BlitScene& scene, std::vector<Color32>& picture, int width, int height) {
  std::fill(picture.begin(), picture.end(), scene.background);
  for (const BlitQuad& q : scene.quads) {
    float yLo = q.corners[0].y, yHi = yLo;
    for (const engine::Vec2& c : q.corners) yLo = std::min(yLo, c.y), yHi = std::max(yHi, c.y);
    const int rowStart = std::max(0, static_cast<int>(std::ceil(yLo - 0.5f)));
    const int rowEnd = std::min(height, static_cast<int>(std::ceil(yHi - 0.5f)));
    for (int y = rowStart; y < rowEnd; ++y) {
      const float cy = y + 0.5f;
      float xl = 1e30f, xr = -1e30f;
      for (size_t i = 0; i < 4; ++i) {
        const engine::Vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
        if ((a.y <= cy) == (b.y <= cy)) continue;
        const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
        xl = std::min(xl, x), xr = std::max(xr, x);
      }
      const int x0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5f)));
      const int x1 = std::min(width, static_cast<int>(std::ceil(xr - 0.5f)));
      if (x0 >= x1) continue;
      // Texel coordinates at the first pixel centre, then one step a pixel.
      int32_t u = q.u0 + static_cast<int32_t>(std::lround((x0 + 0.5) * q.dudx + cy * static_cast<double>(q.dudy)));
      int32_t v = q.v0 + static_cast<int32_t>(std::lround((x0 + 0.5) * q.dvdx + cy * static_cast<double>(q.dvdy)));
      Color32* dst = picture.data() + static_cast<size_t>(y) * width + x0;
      for (int x = x0; x < x1; ++x, ++dst, u += q.dudx, v += q.dvdx) {
        const Color32 s = scene.texels[static_cast<size_t>(v >> 16) * scene.stride + (u >> 16)];
        const uint32_t a = MulDiv255(s.a, q.tint.a);
        if (a == 0) continue;
        const uint32_t r = MulDiv255(s.r, q.tint.r), g = MulDiv255(s.g, q.tint.g), b = MulDiv255(s.b, q.tint.b);
        if (a == 255) {
          *dst = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
          continue;
        }
        const uint32_t keep = 255 - a;
        dst->r = static_cast<uint8_t>(MulDiv255(r, a) + MulDiv255(dst->r, keep));
        dst->g = static_cast<uint8_t>(MulDiv255(g, a) + MulDiv255(dst->g, keep));
        dst->b = static_cast<uint8_t>(MulDiv255(b, a) + MulDiv255(dst->b, keep));
      }
    }
  }
}

void BM_RenderVsSpanBlit500Sprites(benchmark::State& state) {
  auto world = MakeScene(500);
  auto& render = world->System<engine::RenderSystem>();
  const BlitScene scene = PrepareBlit(*world);
  const int width = render.ScreenPicture().Width(), height = render.ScreenPicture().Height();
  std::vector<Color32> floor(static_cast<size_t>(width) * height);
  // How far the floor's picture is from the project's: pixels differing by more than two levels.
  render.RenderScreen();
  SpanBlit(scene, floor, width, height);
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
        SpanBlit(scene, floor, width, height);
        benchmark::DoNotOptimize(floor.data());
      });
  state.counters["floor_off_pct"] = 100.0 * static_cast<double>(off) / static_cast<double>(floor.size());
}
BENCHMARK(BM_RenderVsSpanBlit500Sprites)->UseManualTime()->Unit(benchmark::kMillisecond);

void AppendBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void AppendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  AppendBE32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  AppendBE32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

// The least a PNG needs: RGB rows top first, each filtered by the row above ("up": smaller and faster
// to compress than unfiltered rows), one zlib stream at level 1.
std::vector<uint8_t> MinimalPng(libdeflate_compressor* compressor, int width, int height,
                                const std::vector<Color32>& pixels) {
  const size_t rowBytes = static_cast<size_t>(width) * 3 + 1;
  std::vector<uint8_t> raw(rowBytes * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = raw.data() + rowBytes * y;
    *row++ = 2;
    const Color32* src = pixels.data() + static_cast<size_t>(height - 1 - y) * width;
    if (y == 0) {
      for (int x = 0; x < width; ++x, row += 3) row[0] = src[x].r, row[1] = src[x].g, row[2] = src[x].b;
      continue;
    }
    const Color32* above = src + width;
    for (int x = 0; x < width; ++x, row += 3) {
      row[0] = static_cast<uint8_t>(src[x].r - above[x].r);
      row[1] = static_cast<uint8_t>(src[x].g - above[x].g);
      row[2] = static_cast<uint8_t>(src[x].b - above[x].b);
    }
  }
  std::vector<uint8_t> zlib(libdeflate_zlib_compress_bound(compressor, raw.size()));
  zlib.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), zlib.data(), zlib.size()));
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  AppendBE32(header, width);
  AppendBE32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filtering, no interlace
  AppendChunk(png, "IHDR", header.data(), header.size());
  AppendChunk(png, "IDAT", zlib.data(), zlib.size());
  AppendChunk(png, "IEND", nullptr, 0);
  return png;
}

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
        const std::vector<uint8_t> png = MinimalPng(compressor, screen.Width(), screen.Height(), screen.Data());
        floorBytes = png.size();
        benchmark::DoNotOptimize(png.data());
      });
  libdeflate_free_compressor(compressor);
  state.counters["png_bytes"] = static_cast<double>(bytes);
  state.counters["floor_png_bytes"] = static_cast<double>(floorBytes);
}
BENCHMARK(BM_PngVsLibdeflate500Sprites)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
