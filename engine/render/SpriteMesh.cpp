/*
 * Visits the fields of a deformable mesh and supplies the geometry to draw. SpriteSkin calls
 * Geometry both for positions and for texture coordinates, so equal fields must give the same
 * vertices in the same order.
 */
#include "engine/render/SpriteMesh.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteMesh::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, sprite);
  ENGINE_FIELD(v, vertices);
  ENGINE_FIELD(v, triangles);
  ENGINE_FIELD(v, boneIndex);
}

void SpriteMesh::Geometry(std::vector<Vec2>& outVertices, std::vector<int>& outTriangles) const {
  outVertices.clear();
  outTriangles.clear();
  // One bad index rejects the whole declared mesh: with 4 vertices, indexes 0 to 3 pass and 4 does
  // not. A count such as 7 fails too, as it leaves an incomplete triangle.
  bool valid = !vertices.empty() && !triangles.empty() && triangles.size() % 3 == 0;
  for (int t : triangles) valid = valid && t >= 0 && t < static_cast<int>(vertices.size());
  if (valid) {
    outVertices = vertices;
    outTriangles = triangles;
    return;
  }
  const Sprite* s = sprite.Get();
  // Both outputs are already cleared, so the caller gets an empty mesh.
  if (!s) return;
  const Bounds b = s->LocalBounds();
  const Vec2 lo = b.Min().xy(), hi = b.Max().xy();
  outVertices = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  outTriangles = {0, 1, 2, 0, 2, 3};
}

}  // namespace engine
