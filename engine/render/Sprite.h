#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class World;

// A picture to draw: a rectangle of a texture, its pivot and its size in world units.
class Sprite : public Asset {
 public:
  Sprite() = default;
  // rect in texture pixels; pivot relative to the rect (0..1, (0.5, 0.5) = centre).
  Sprite(Texture2D* texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  Texture2D* GetTexture() const { return texture_.Get(); }
  // Makes the sprite own its texture (sprites loaded from a picture file).
  void AdoptTexture(std::unique_ptr<Texture2D> texture);
  Rect TextureRect() const { return rect_; }
  Vec2 Pivot() const { return pivot_; }                          // relative, 0..1
  Vec2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Size and centre in the sprite's own space (world units, before the renderer's transform).
  Vec2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  Bounds LocalBounds() const;
  // Meant to show as its plain colour box (a background fill, a shadow, an overlay), so it needs no
  // drawing: the sprite record's "plain" flag, default false.
  bool Plain() const { return plain_; }
  void SetPlain(bool plain) { plain_ = plain; }

  // A sprite over a rectangle of a texture, owned by the world's render system. nullptr (logged) when
  // the texture is missing, the rectangle leaves the texture, or pixels per unit is not positive.
  static Sprite* Create(World& world, Texture2D* texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                        float pixelsPerUnit = 100);
  // A sprite of one colour on a new width x height texture, pivot at the centre.
  static Sprite* CreateSolid(World& world, Color color, int width = 100, int height = 100,
                             float pixelsPerUnit = 100);

 private:
  std::unique_ptr<Texture2D> ownedTexture_;
  Ref<Texture2D> texture_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
  bool plain_ = false;
};

}  // namespace engine
