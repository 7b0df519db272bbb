/*
 * Draws a sprite as one textured quad at its object's transform. GetBounds and Rasterize build the
 * quad from the same transform and flip flags, so the reported box matches what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

ENGINE_REGISTER_TYPE(SpriteRenderer, "SpriteRenderer");

void SpriteRenderer::VisitFields(FieldVisitor& v) {
  // The base fields are visited here explicitly; without this call sorting, mask and material
  // settings would be skipped.
  Renderer::VisitFields(v);
  ENGINE_FIELD(v, sprite);
  ENGINE_FIELD(v, color);
  ENGINE_FIELD(v, flipX);
  ENGINE_FIELD(v, flipY);
}

Bounds SpriteRenderer::GetBounds() const {
  const Sprite* s = sprite.Get();
  // With no sprite the box shrinks to the object's position.
  if (!s) return Renderer::GetBounds();
  return BoundsOf(SpriteQuad(*s, Owner().transform().LocalToWorld(), flipX, flipY).positions);
}

void SpriteRenderer::Rasterize(RasterTarget& target) const {
  const Sprite* s = sprite.Get();
  // A sprite without a texture draws nothing, though GetBounds still reports its box.
  if (!s || !s->GetTexture()) return;
  const SpriteQuadGeometry quad = SpriteQuad(*s, Owner().transform().LocalToWorld(), flipX, flipY);
  target.DrawTriangles(quad.positions, quad.uvs, kQuadTriangles, s->GetTexture(), color * MaterialTint());
}

}  // namespace engine
