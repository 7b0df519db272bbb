#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A four-vertex mesh (a quad of two triangles 0-1-2 and 0-2-3) drawn with its material's main
// texture; the game moves its vertices and updates its UVs at run time.
class QuadMesh : public Renderer {
 public:
  // Content fields (keys as named):
  // corners in the object's local space: lower left, upper left, upper right, lower right
  std::array<Vec3, 4> vertices{Vec3{-0.5f, -0.5f}, Vec3{-0.5f, 0.5f}, Vec3{0.5f, 0.5f}, Vec3{0.5f, -0.5f}};
  std::array<Vec2, 4> uvs{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};  // texture point per corner, 0..1
  Color color = Color::White();  // tint

  void VisitFields(FieldVisitor& v) override;

  void SetVertices(const std::array<Vec3, 4>& v) { vertices = v; }
  void SetUVs(const std::array<Vec2, 4>& uv) { uvs = uv; }

  Bounds GetBounds() const override;
  void Rasterize(RasterTarget& target) const override;
};

}  // namespace engine
