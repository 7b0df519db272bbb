#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Texture;

// The picture a camera draws into, as renderers see it: world points map to pixels through the
// camera, triangles are filled at pixel centres, textures sampled nearest, colours blended over what
// is there (straight alpha) and tested against the current sprite-mask coverage.
class RasterTarget {
 public:
  RasterTarget(Texture& pixels, const Camera& camera, Color globalTint);
  ~RasterTarget();

  Texture& Pixels() const { return pixels_; }
  Rect PixelRect() const { return rect_; }
  Vec2 ToPixel(Vec3 world) const;

  // A triangle list: vertex positions in world space, texture coordinates (0..1 over the whole
  // texture) and three indexes per triangle. A null texture fills with the tint alone.
  void DrawTriangles(std::span<const Vec3> positions, std::span<const Vec2> uvs, std::span<const int> triangles,
                     const Texture* texture, Color tint);
  // The same with one colour per vertex, interpolated (lines).
  void DrawColoredTriangles(std::span<const Vec3> positions, std::span<const Color> colors,
                            std::span<const int> triangles);

  // Set by the rasteriser before each renderer draws: which pixels its mask interaction lets through.
  // coverage has one byte per pixel of the picture (non-zero: inside a mask); nullptr: no mask there.
  void SetMask(MaskInteraction interaction, const std::vector<uint8_t>* coverage);

  // Marks the pixels a triangle list covers where the sampled alpha exceeds cutoff (sprite masks).
  void Cover(std::vector<uint8_t>& coverage, std::span<const Vec3> positions, std::span<const Vec2> uvs,
             std::span<const int> triangles, const Texture* texture, float cutoff) const;

 private:
  template <class Shade>
  void Fill(Vec2 a, Vec2 b, Vec2 c, Shade&& shade) const;
  // The pixels the current mask interaction lets through: none at all, or those whose coverage byte
  // is non-zero exactly when wantInside (no byte array: every pixel).
  bool MaskHidesAll() const;
  const uint8_t* MaskTest(bool& wantInside) const;

  Texture& pixels_;
  Rect rect_;
  float m_[6];  // world x, y to pixel x, y: px = m0 x + m1 y + m2, py = m3 x + m4 y + m5
  Color tint_;
  MaskInteraction interaction_ = MaskInteraction::None;
  const std::vector<uint8_t>* coverage_ = nullptr;
  struct TexelTables;
  std::unique_ptr<TexelTables> tables_;  // kept from one textured draw to the next while the tint holds
};

}  // namespace engine
