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
  Ref<Sprite> sprite;
  std::vector<Vec2> vertices;
  std::vector<int> triangles;  // three vertex indexes per triangle
  std::vector<int> boneIndex;  // per vertex

  void VisitFields(FieldVisitor& v);
  Sprite* GetSprite() const { return sprite.Get(); }
  // Vertices and triangles to draw: the declared ones when valid, else the sprite's rectangle.
  void Geometry(std::vector<Vec2>& outVertices, std::vector<int>& outTriangles) const;
};

}  // namespace engine
