/*
 * Turns a sprite into world-space corners with matching texture coordinates, and computes boxes
 * around points. SpriteQuad takes its corners from the sprite's local box and calls SpriteUV for
 * each.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {

Vec2 SpriteUV(const Sprite& sprite, Vec2 local) {
  const Texture2D* texture = sprite.GetTexture();
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return {};
  const Rect r = sprite.TextureRect();
  // Goes from units around the pivot to pixels within the rectangle. For a 32 x 32 rectangle at
  // (64, 0), centre pivot and 100 pixels per unit, local (0.16, 0) gives pixel (32, 16); on a 128
  // x 64 texture that is UV (0.75, 0.25).
  const Vec2 pixel = sprite.PivotPixels() + local * sprite.PixelsPerUnit();
  return {(r.x + pixel.x) / texture->Width(), (r.y + pixel.y) / texture->Height()};
}

SpriteQuadGeometry SpriteQuad(const Sprite& sprite, const Mat4& localToWorld, bool flipX, bool flipY) {
  const Bounds b = sprite.LocalBounds();
  const Vec2 lo = b.Min().xy(), hi = b.Max().xy();
  const std::array<Vec2, 4> corners{Vec2{lo.x, lo.y}, Vec2{lo.x, hi.y}, Vec2{hi.x, hi.y}, Vec2{hi.x, lo.y}};
  SpriteQuadGeometry g;
  for (size_t i = 0; i < 4; ++i) {
    g.uvs[i] = SpriteUV(sprite, corners[i]);
    // Only the position is mirrored; the UV above keeps the unflipped corner. Flipping a single
    // axis also reverses the winding of the triangles.
    const Vec2 placed{flipX ? -corners[i].x : corners[i].x, flipY ? -corners[i].y : corners[i].y};
    g.positions[i] = localToWorld.MultiplyPoint(Vec3(placed));
  }
  return g;
}

Bounds BoundsOf(std::span<const Vec3> points) {
  if (points.empty()) return {};
  // Starting from a real point keeps the origin out of the box when no point is near it.
  Vec3 lo = points[0], hi = points[0];
  for (const Vec3& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
