#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Log;
class World;

// One pixel of 8 bits per channel.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class TextureFormat { RGBA32, RGB24 };  // RGB24 keeps every alpha at 255 and encodes without alpha
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A picture held as 8-bit RGBA pixels, row 0 at the bottom (y up, like screen coordinates).
class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

  // Out-of-range coordinates are clamped on reads and ignored on writes.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixel32(int x, int y, Color32 c);
  // u, v in [0, 1] over the whole texture; the wrap mode applies outside.
  Color GetPixelBilinear(float u, float v) const;
  Color SampleNearest(float u, float v) const;

  // Pixels row by row from the bottom; the setters need exactly Width() x Height() entries.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  bool SetPixels(std::span<const Color> pixels);
  bool SetPixels32(std::span<const Color32> pixels);
  // A block of w x h pixels with its lower left corner at x, y (clipped to the texture).
  std::vector<Color> GetPixels(int x, int y, int w, int h) const;
  bool SetPixels(int x, int y, int w, int h, std::span<const Color> pixels);
  void Fill(Color c);

  // New size; pixels become transparent black. Refuses sizes below 1 or above 16384.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format);

  const std::vector<Color32>& Data() const { return pixels_; }
  std::vector<Color32>& MutableData() { return pixels_; }

  static constexpr int kMaxSize = 16384;

 protected:
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  std::vector<Color32> pixels_;
};

// A texture the game reads and writes: pixel access, read-back from the screen or the active
// render texture, PNG encoding, PNG and JPEG decoding.
class Texture2D : public Texture {
 public:
  using Texture::Texture;

  // Hands the pixels to rendering. The software rasteriser samples the pixels directly, so this
  // only counts the uploads for whoever wants to check them.
  void Apply() { ++applyCount_; }
  int ApplyCount() const { return applyCount_; }

  // Copies source (pixels of the active render texture, or of the screen when none is active) into
  // this texture with its lower left corner at destX, destY. Parts outside either picture are skipped.
  void ReadPixels(Rect source, int destX, int destY);

  // Replaces size and pixels with a decoded PNG or JPEG; false (and a log line) when the bytes
  // cannot be decoded, leaving the texture unchanged.
  bool LoadImage(std::span<const uint8_t> bytes);
  // PNG of the pixels: RGBA, or RGB for an RGB24 texture. Empty for an empty texture.
  std::vector<uint8_t> EncodeToPNG() const;

  // A new texture owned by the world's render system (freed with RenderSystem::DestroyAsset or the world).
  static Texture2D* Create(World& world, int width, int height, TextureFormat format = TextureFormat::RGBA32);
  // A texture decoded from bytes, or nullptr (logged) when they are not a picture.
  static Texture2D* Decode(World& world, std::span<const uint8_t> bytes, std::string_view label = "image");

 private:
  int applyCount_ = 0;
};

// A texture cameras draw into and blits write to.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 0, TextureFormat format = TextureFormat::RGBA32);

  int Depth() const { return depthBits_; }
  bool IsCreated() const { return created_; }
  // The pixels exist from construction; Create and Release only track the state the game asks about.
  bool Create() { return created_ = true; }
  void Release() { created_ = false; }

  static RenderTexture* Create(World& world, int width, int height, int depthBits = 0);
  // A texture of that size from the pool (cleared to transparent black), returned with ReleaseTemporary.
  static RenderTexture* GetTemporary(World& world, int width, int height, int depthBits = 0);
  static void ReleaseTemporary(World& world, RenderTexture* texture);
  // The texture ReadPixels reads from; nullptr for the screen.
  static RenderTexture* Active(World& world);
  static void SetActive(World& world, RenderTexture* texture);

 private:
  int depthBits_ = 0;
  bool created_ = true;
};

}  // namespace engine
