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
  Renderer::VisitFields(v);
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("flipX", flipX);
  v.Field("flipY", flipY);
}

Bounds SpriteRenderer::GetBounds() const {
  const Sprite* s = sprite.Get();
  if (!s) return Renderer::GetBounds();
  return BoundsOf(SpriteQuad(*s, Owner().transform().LocalToWorld(), flipX, flipY).positions);
}

void SpriteRenderer::Rasterize(RasterTarget& target) const {
  const Sprite* s = sprite.Get();
  if (!s || !s->GetTexture()) return;
  const SpriteQuadGeometry quad = SpriteQuad(*s, Owner().transform().LocalToWorld(), flipX, flipY);
  target.DrawTriangles(quad.positions, quad.uvs, kQuadTriangles, s->GetTexture(), color * MaterialTint());
}

}  // namespace engine
