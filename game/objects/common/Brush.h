#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

// A brush description: hands its settings, each dab's place and its transform matrix to a paint
// material, whose shader (content) paints into a picture.
class Brush : public engine::DataAsset {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Material> paintMaterial;  // the material the settings go to; none: nothing is set
  float brushScale = 1;  // the dab's size factor
  float brushRotation = 0;  // the dab's turn, degrees
  engine::Ref<engine::Texture> brushTexture;  // the dab's shape; none
  engine::Color brushColor = engine::Color::White();  // the paint's colour
  float brushOpacity = 1;  // the paint's opacity, 0 to 1

  void VisitFields(engine::FieldVisitor& v) override;

  float BrushScale() const { return brushScale; }
  void SetBrushScale(float value) { brushScale = value; }
  float BrushRotation() const { return brushRotation; }
  void SetBrushRotation(float value) { brushRotation = value; }
  engine::Texture* BrushTexture() const { return brushTexture.Get(); }
  void SetBrushTexture(engine::Texture* value) { brushTexture = value; }
  engine::Color BrushColor() const { return brushColor; }
  void SetBrushColor(engine::Color value) { brushColor = value; }
  float BrushOpacity() const { return brushOpacity; }
  void SetBrushOpacity(float value) { brushOpacity = value; }

  // Every setting, the dab's place and the matrix (under "_TRSMatrix") go to the paint material.
  void UpdateBrush(engine::Vec2 spriteBounds, engine::Vec2 brushPosition, const engine::Mat4& matrix);
  void ToggleEraser(bool on);
};
