/*
 * Draws a sprite mesh whose vertices are carried by bone objects. ResetBindPose records where the
 * skin lies relative to each bone, DeformedVertices combines that with the bones' current
 * transforms, and GetBounds and Rasterize both use the result. The bind matrices run parallel to
 * the bone list, so call ResetBindPose again after changing that list.
 */
#include "engine/render/SpriteSkin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

ENGINE_REGISTER_TYPE(SpriteSkin, "SpriteSkin");

void SpriteSkin::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  ENGINE_FIELD(v, mesh);
  ENGINE_FIELD(v, color);
  ENGINE_FIELD(v, bones);
}

void SpriteSkin::ResetBindPose() {
  const Mat4 skinToWorld = Owner().transform().LocalToWorld();
  bind_.clear();
  // A missing bone still gets an entry, which keeps bind_ indexes in step with bones.
  for (const auto& bone : bones)
    bind_.push_back(bone ? bone->transform().WorldToLocal() * skinToWorld : Mat4::Identity());
}

std::vector<Vec3> SpriteSkin::DeformedVertices() const {
  std::vector<Vec3> out;
  const SpriteMesh* m = mesh.Get();
  if (!m) return out;
  std::vector<Vec2> local;
  std::vector<int> triangles;
  m->Geometry(local, triangles);
  const Mat4 skinToWorld = Owner().transform().LocalToWorld();
  out.reserve(local.size());
  for (size_t i = 0; i < local.size(); ++i) {
    const int b = i < m->boneIndex.size() ? m->boneIndex[i] : -1;
    // A vertex without a usable bone, including one whose bone has no bind matrix yet, follows the
    // skin's own transform instead.
    const bool bound = b >= 0 && b < static_cast<int>(bones.size()) && b < static_cast<int>(bind_.size()) && bones[b];
    // Bind takes the vertex into the bone's space, and the bone's current transform takes it back
    // to the world. With unrotated, unscaled transforms, a vertex at x 3 bound to a bone at x 2 is
    // stored as 1; moving the bone to 5 puts it at 6. Moving the skin's object alone does not move
    // such a vertex.
    out.push_back(bound ? (bones[b]->transform().LocalToWorld() * bind_[b]).MultiplyPoint(Vec3(local[i]))
                        : skinToWorld.MultiplyPoint(Vec3(local[i])));
  }
  return out;
}

Bounds SpriteSkin::GetBounds() const {
  const std::vector<Vec3> points = DeformedVertices();
  return points.empty() ? Renderer::GetBounds() : BoundsOf(points);
}

void SpriteSkin::Rasterize(RasterTarget& target) const {
  const SpriteMesh* m = mesh.Get();
  const Sprite* s = m ? m->GetSprite() : nullptr;
  if (!s || !s->GetTexture()) return;
  std::vector<Vec2> local;
  std::vector<int> triangles;
  m->Geometry(local, triangles);
  std::vector<Vec2> uvs;
  uvs.reserve(local.size());
  // UVs come from the undeformed vertices, so the picture stretches with the mesh instead of
  // sliding over it.
  for (Vec2 p : local) uvs.push_back(SpriteUV(*s, p));
  // Starts from the same Geometry result as above, so positions and uvs match index by index.
  const std::vector<Vec3> positions = DeformedVertices();
  target.DrawTriangles(positions, uvs, triangles, s->GetTexture(), color * MaterialTint());
}

}  // namespace engine
