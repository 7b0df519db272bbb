#pragma once

#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class FieldVisitor;
class Sprite;

// A deformable sprite mesh: a sprite cut into triangles whose vertices follow bones. Vertices are in
// the sprite's space (world units around its pivot); each vertex follows one bone (index into the
// skin's bone list, -1 or out of range: none). With no vertices the sprite's rectangle is used.
class SpriteMesh : public Asset {
 public:
  // Content fields (keys as named):
  Ref<Sprite> sprite;  // the picture cut into triangles
  std::vector<Vec2> vertices;  // world units around the sprite's pivot; none: the sprite's rectangle
  std::vector<int> triangles;  // three vertex indexes per triangle
  std::vector<int> boneIndex;  // per vertex: index into the skin's bones; -1: follows none

  void VisitFields(FieldVisitor& v);
  Sprite* GetSprite() const { return sprite.Get(); }
  // Vertices and triangles to draw: the declared ones when valid, else the sprite's rectangle.
  void Geometry(std::vector<Vec2>& outVertices, std::vector<int>& outTriangles) const;
};

}  // namespace engine
