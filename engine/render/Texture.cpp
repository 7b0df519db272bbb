/*
 * Keeps pictures as rows of 8-bit pixels and converts to and from float colours at the edges.
 * Single-pixel access sets the rules the block and sampling methods build on: reads clamp to the
 * nearest edge pixel, writes outside are dropped, and RGB24 alpha is forced to 255. Sizes are
 * checked before anything changes, so a refused call leaves the texture as it was. Textures made
 * through the static functions are handed to the world's render system, which also holds the
 * active render texture and the temporary pool.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Clamps before scaling, so 1.2 becomes 255 instead of overflowing the byte; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool ValidSize(int w, int h) { return w >= 1 && h >= 1 && w <= Texture::kMaxSize && h <= Texture::kMaxSize; }

// Repeat keeps the fraction, so -0.25 becomes 0.75. Clamp can return exactly 1, which scales to
// one past the last pixel; GetPixel's own clamping brings that back in range.
float Wrap(float t, WrapMode mode) {
  if (mode == WrapMode::Repeat) return t - std::floor(t);
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Texture::Texture(int width, int height, TextureFormat format) : format_(format) {
  // A refused size falls back to 1 x 1, so a texture built with a size has at least one pixel.
  if (!Reinitialize(width, height)) Reinitialize(1, 1);
}

bool Texture::Reinitialize(int width, int height) {
  if (!ValidSize(width, height)) return false;
  width_ = width;
  height_ = height;
  // RGB24 starts as opaque black, since its alpha has to be 255 from the start; RGBA32 starts
  // transparent.
  const Color32 clear{0, 0, 0, static_cast<uint8_t>(format_ == TextureFormat::RGB24 ? 255 : 0)};
  pixels_.assign(static_cast<size_t>(width) * height, clear);
  return true;
}

bool Texture::Reinitialize(int width, int height, TextureFormat format) {
  // Checked here as well because the format is set before the other overload runs: a refused size
  // must not change it. That overload then picks the clearing alpha from the new format.
  if (!ValidSize(width, height)) return false;
  format_ = format;
  return Reinitialize(width, height);
}

Color32 Texture::GetPixel32(int x, int y) const {
  // A default-constructed texture has no pixels, and clamping to an upper bound of -1 would be
  // undefined.
  if (pixels_.empty()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

Color Texture::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::RGB24) c.a = 255;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }

Color Texture::SampleNearest(float u, float v) const {
  u = Wrap(u, wrapMode);
  v = Wrap(v, wrapMode);
  return GetPixel(static_cast<int>(u * width_), static_cast<int>(v * height_));
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (pixels_.empty()) return Color::Clear();
  // Texel centres sit at half-pixel positions.
  const float fx = Wrap(u, wrapMode) * width_ - 0.5f, fy = Wrap(v, wrapMode) * height_ - 0.5f;
  // Floor, not a plain cast, because positions can be negative. With width 4 and u = 0, fx is
  // -0.5, so x0 is -1 and tx 0.5: Clamp reads column 0 twice, Repeat blends columns 3 and 0.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) {
    if (wrapMode == WrapMode::Repeat) {
      // The remainder of a negative number is negative in C++, so the width is added before the
      // second remainder: -1 in a width of 4 becomes 3.
      x = ((x % width_) + width_) % width_;
      y = ((y % height_) + height_) % height_;
    }
    return GetPixel(x, y);
  };
  const Color bottom = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
  const Color top = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
  return bottom * (1 - ty) + top * ty;
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (const Color32& p : pixels_) out.push_back(p.ToColor());
  return out;
}

std::vector<Color32> Texture::GetPixels32() const { return pixels_; }

bool Texture::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != pixels_.size()) return false;
  // Entry 6 in a texture 4 wide lands at x 2, y 1. Going through SetPixel32 keeps RGB24 alpha at
  // 255; an empty texture has no entries, so the division by width isn't reached.
  for (size_t i = 0; i < pixels.size(); ++i) SetPixel32(static_cast<int>(i % width_), static_cast<int>(i / width_), Color32::From(pixels[i]));
  return true;
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size()) return false;
  for (size_t i = 0; i < pixels.size(); ++i) SetPixel32(static_cast<int>(i % width_), static_cast<int>(i / width_), pixels[i]);
  return true;
}

std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (w <= 0 || h <= 0) return out;
  out.reserve(static_cast<size_t>(w) * h);
  // Positions outside the texture repeat the nearest edge pixel, so the result still has w x h
  // entries.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
  return out;
}

bool Texture::SetPixels(int x, int y, int w, int h, std::span<const Color> pixels) {
  // The count must match the whole block even if part of it lies outside; those entries are
  // dropped and the call still returns true.
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) return false;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, pixels[static_cast<size_t>(j) * w + i]);
  return true;
}

void Texture::Fill(Color c) {
  Color32 p = Color32::From(c);
  if (format_ == TextureFormat::RGB24) p.a = 255;
  std::fill(pixels_.begin(), pixels_.end(), p);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  World* world = World::Current();
  if (!world) return;
  auto& render = world->System<RenderSystem>();
  const Texture* from = render.ActiveRenderTexture();
  if (!from) from = &render.Screen();
  // The corner rounds down while the size drops its fraction, so a width of 2.9 copies two
  // columns.
  const int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int j = 0; j < h; ++j) {
    const int y = sy + j;
    if (y < 0 || y >= from->Height()) continue;
    for (int i = 0; i < w; ++i) {
      const int x = sx + i;
      if (x < 0 || x >= from->Width()) continue;
      // The offsets i and j count skipped source pixels too, which keeps the picture aligned: with
      // source.x -2, width 5 and destX 0, source columns 0 to 2 land in columns 2 to 4. SetPixel32
      // drops what falls outside this texture.
      SetPixel32(destX + i, destY + j, from->Data()[static_cast<size_t>(y) * from->Width() + x]);
    }
  }
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  DecodedImage image;
  std::string error;
  // Decodes into a local image first, so a failure leaves size, format and pixels alone.
  if (!DecodeImage(bytes, image, error)) {
    if (World* world = World::Current()) world->GetLog().Warningf("Texture '{}': cannot decode image: {}", Name(), error);
    return false;
  }
  width_ = image.width;
  height_ = image.height;
  // The decoded picture replaces the format too: an RGB24 texture becomes RGBA32 and keeps the
  // alpha it gets from the image.
  format_ = TextureFormat::RGBA32;
  pixels_ = std::move(image.pixels);
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  return EncodePng(width_, height_, pixels_, format_ == TextureFormat::RGBA32);
}

Texture2D* Texture2D::Create(World& world, int width, int height, TextureFormat format) {
  // The constructor has the same 1 x 1 fallback but no log to write to, so the size is checked
  // here to report it.
  if (!ValidSize(width, height)) {
    world.GetLog().Warningf("Texture size {} x {} is out of range; using 1 x 1", width, height);
    width = height = 1;
  }
  return world.System<RenderSystem>().Adopt(std::make_unique<Texture2D>(width, height, format));
}

Texture2D* Texture2D::Decode(World& world, std::span<const uint8_t> bytes, std::string_view label) {
  DecodedImage image;
  std::string error;
  if (!DecodeImage(bytes, image, error)) {
    world.GetLog().Warningf("Cannot decode {}: {}", label, error);
    return nullptr;
  }
  auto texture = std::make_unique<Texture2D>(image.width, image.height);
  texture->MutableData() = std::move(image.pixels);
  return world.System<RenderSystem>().Adopt(std::move(texture));
}

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : Texture(width, height, format), depthBits_(depthBits) {}

RenderTexture* RenderTexture::Create(World& world, int width, int height, int depthBits) {
  if (!ValidSize(width, height)) {
    world.GetLog().Warningf("Render texture size {} x {} is out of range; using 1 x 1", width, height);
    width = height = 1;
  }
  return world.System<RenderSystem>().Adopt(std::make_unique<RenderTexture>(width, height, depthBits));
}

RenderTexture* RenderTexture::GetTemporary(World& world, int width, int height, int depthBits) {
  return world.System<RenderSystem>().GetTemporary(width, height, depthBits);
}

void RenderTexture::ReleaseTemporary(World& world, RenderTexture* texture) {
  world.System<RenderSystem>().ReleaseTemporary(texture);
}

RenderTexture* RenderTexture::Active(World& world) { return world.System<RenderSystem>().ActiveRenderTexture(); }

void RenderTexture::SetActive(World& world, RenderTexture* texture) {
  world.System<RenderSystem>().SetActiveRenderTexture(texture);
}

}  // namespace engine
