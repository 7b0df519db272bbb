// The plainest fast ways to draw and to encode a picture, floors of the rendering benchmarks: a
// fixed-point span blit of a scene's sprites, and a minimal PNG writer over libdeflate at its fastest
// level.
#pragma once

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteRenderer.h"

namespace bench {

using engine::Color32;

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

inline int32_t Fixed(double v) { return static_cast<int32_t>(std::lround(v * 65536)); }

// Read from the scene outside the timing: the sprites the camera draws, in its drawing order.
inline BlitScene PrepareBlit(engine::World& world, const engine::Camera& camera) {
  BlitScene scene;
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
inline void SpanBlit(const BlitScene& scene, std::vector<Color32>& picture, int width, int height) {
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

inline void AppendBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void AppendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  AppendBE32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  AppendBE32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

// The least a PNG needs: RGB rows top first, each filtered by the row above ("up": smaller and faster
// to compress than unfiltered rows), one zlib stream at level 1.
inline std::vector<uint8_t> MinimalPng(libdeflate_compressor* compressor, int width, int height,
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

}  // namespace bench
