#pragma once

#include <array>
#include <span>

#include "engine/math/Mat4.h"
#include "engine/render/Rect.h"

namespace engine {

class Sprite;

// Corners of a sprite's rectangle (lower left, upper left, upper right, lower right) in world space,
// with their texture coordinates; drawn as the triangles kQuadTriangles.
struct SpriteQuadGeometry {
  std::array<Vec3, 4> positions;
  std::array<Vec2, 4> uvs;
};

inline constexpr std::array<int, 6> kQuadTriangles{0, 1, 2, 0, 2, 3};

// Flipping mirrors the picture about the sprite's pivot.
SpriteQuadGeometry SpriteQuad(const Sprite& sprite, const Mat4& localToWorld, bool flipX = false, bool flipY = false);
// Texture coordinates of a point of the sprite's own space (world units around the pivot).
Vec2 SpriteUV(const Sprite& sprite, Vec2 local);
Bounds BoundsOf(std::span<const Vec3> points);

}  // namespace engine
