/*
 * Draws a quad by moving its four local corners into world space and passing them, with UVs,
 * texture and tint, to the raster target. The bounds come from the same transformed corners, so
 * both follow the owner's transform at the time of the call.
 */
#include "engine/render/QuadMesh.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

ENGINE_REGISTER_TYPE(QuadMesh, "QuadMesh");

namespace {

// Visits a fixed array as a list; a list of another length leaves the array as it was.
template <class T>
void VisitArray(FieldVisitor& v, std::string_view name, std::array<T, 4>& values) {
  // The visitor works on a temporary list, which it may resize; the array changes only if four
  // values come back.
  std::vector<T> list(values.begin(), values.end());
  v.Field(name, list);
  if (list.size() == values.size()) std::copy(list.begin(), list.end(), values.begin());
}

}  // namespace

void QuadMesh::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  VisitArray(v, "vertices", vertices);
  VisitArray(v, "uvs", uvs);
  ENGINE_FIELD(v, color);
}

Bounds QuadMesh::GetBounds() const {
  std::array<Vec3, 4> world;
  const Mat4 m = Owner().transform().LocalToWorld();
  for (size_t i = 0; i < 4; ++i) world[i] = m.MultiplyPoint(vertices[i]);
  return BoundsOf(world);
}

void QuadMesh::Rasterize(RasterTarget& target) const {
  static const int mainTex = Shader::PropertyToID("_MainTex");
  std::array<Vec3, 4> world;
  const Mat4 m = Owner().transform().LocalToWorld();
  for (size_t i = 0; i < 4; ++i) world[i] = m.MultiplyPoint(vertices[i]);
  const Texture* texture = SharedMaterial() ? SharedMaterial()->MainTexture() : nullptr;
  // An entry in the property block wins even when it holds nullptr: the quad is then filled with
  // the plain tint instead of the material's texture.
  if (const Ref<Texture>* t = PropertyBlock().FindTexture(mainTex)) texture = t->Get();
  target.DrawTriangles(world, uvs, kQuadTriangles, texture, color * MaterialTint());
}

}  // namespace engine
