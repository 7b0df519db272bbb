#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by a colour, optionally mirrored.
class SpriteRenderer : public Renderer {
 public:
  // Content fields (keys as named):
  Ref<Sprite> sprite;  // none: nothing drawn
  Color color = Color::White();  // tint
  bool flipX = false;  // mirrored left to right
  bool flipY = false;  // mirrored top to bottom

  void VisitFields(FieldVisitor& v) override;

  Sprite* GetSprite() const { return sprite.Get(); }
  void SetSprite(Sprite* s) { sprite.Reset(s); }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }

  Bounds GetBounds() const override;
  void Rasterize(RasterTarget& target) const override;
};

}  // namespace engine
