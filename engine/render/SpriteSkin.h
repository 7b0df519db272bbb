#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

class SceneObject;

// Draws a deformable sprite mesh whose vertices follow bone objects. The bones' poses are bound when
// the skin starts (or at ResetBindPose); moving a bone afterwards moves the vertices that follow it.
class SpriteSkin : public Renderer {
 public:
  // Content fields (keys as named):
  Ref<SpriteMesh> mesh;  // none: nothing drawn
  Color color = Color::White();  // tint
  std::vector<Ref<SceneObject>> bones;  // the objects the mesh's bone indexes name

  void VisitFields(FieldVisitor& v) override;
  void OnStart() override { ResetBindPose(); }

  SpriteMesh* GetMesh() const { return mesh.Get(); }
  void SetMesh(SpriteMesh* m) { mesh.Reset(m); }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  void ResetBindPose();

  // The mesh's vertices in world space after deformation.
  std::vector<Vec3> DeformedVertices() const;
  Bounds GetBounds() const override;
  void Rasterize(RasterTarget& target) const override;

 private:
  // Run-time state:
  std::vector<Mat4> bind_;
  // per bone: skin-local space to the bone's local space at bind time
};

}  // namespace engine
