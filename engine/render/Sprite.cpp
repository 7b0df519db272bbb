/*
 * Builds sprites over texture rectangles and computes their box in local units. The Create
 * functions check their input and hand the new sprite to the world's render system, which returns
 * the pointer callers use; the constructor itself checks only the pixels per unit.
 */
#include "engine/render/Sprite.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A scale that is zero, negative or NaN becomes 100, so Size never divides by zero.
Sprite::Sprite(Texture2D* texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

void Sprite::AdoptTexture(std::unique_ptr<Texture2D> texture) {
  ownedTexture_ = std::move(texture);
  // The parameter is empty after the move, so the pointer is taken from the member.
  texture_.Reset(ownedTexture_.get());
}

// The box is placed so that the pivot lies at the origin. A 200 x 100 rectangle at 100 pixels per
// unit measures 2 x 1; with pivot (0, 0) its centre is (1, 0.5) and its half size (1, 0.5).
Bounds Sprite::LocalBounds() const {
  const Vec2 size = Size();
  const Vec2 center{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y};
  return {Vec3(center), Vec3(size * 0.5f)};
}

Sprite* Sprite::Create(World& world, Texture2D* texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  if (!texture) {
    world.GetLog().Warning("Sprite.Create: no texture");
    return nullptr;
  }
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.XMax() > texture->Width() ||
      rect.YMax() > texture->Height()) {
    world.GetLog().Warningf("Sprite.Create: rectangle ({}, {}, {}, {}) is outside the {} x {} texture", rect.x, rect.y,
                            rect.width, rect.height, texture->Width(), texture->Height());
    return nullptr;
  }
  // The negated comparison also rejects NaN, which a plain "<= 0" test would let through.
  if (!(pixelsPerUnit > 0)) {
    world.GetLog().Warningf("Sprite.Create: pixels per unit must be positive, not {}", pixelsPerUnit);
    return nullptr;
  }
  return world.System<RenderSystem>().Adopt(std::make_unique<Sprite>(texture, rect, pivot, pixelsPerUnit));
}

Sprite* Sprite::CreateSolid(World& world, Color color, int width, int height, float pixelsPerUnit) {
  Texture2D* texture = Texture2D::Create(world, width, height);
  texture->Fill(color);
  texture->Apply();
  // The rectangle uses the texture's actual size, not the requested one, so it cannot reach past
  // the edges.
  return Create(world, texture, Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
                {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace engine
