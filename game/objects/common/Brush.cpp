/*
 * Writes the brush's settings into its paint material as shader inputs and draws nothing itself.
 * UpdateBrush sends all the settings again with each dab, so a value changed through a setter
 * takes effect at the next call. The eraser switch goes separately through ToggleEraser.
 */
#include "game/objects/common/Brush.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

// The paint shader's inputs, looked up once per process.
struct PaintProperties {
  int trsMatrix = engine::Shader::PropertyToID("_TRSMatrix");
  int brushColor = engine::Shader::PropertyToID("_BrushColor");
  int brushTex = engine::Shader::PropertyToID("_BrushTex");
  int spriteBounds = engine::Shader::PropertyToID("_SpriteBounds");
  int brushPosition = engine::Shader::PropertyToID("_BrushPosition");
  int brushScale = engine::Shader::PropertyToID("_BrushScale");
  int brushRotation = engine::Shader::PropertyToID("_BrushRotation");
  int brushOpacity = engine::Shader::PropertyToID("_BrushOpacity");
  int useEraser = engine::Shader::PropertyToID("_UseEraser");
};

const PaintProperties& Ids() {
  // Built on the first call rather than at program start, so the property names are looked up only
  // when a brush first has a material to write to.
  static const PaintProperties ids;
  return ids;
}

}  // namespace

void Brush::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, paintMaterial);
  ENGINE_FIELD(v, brushScale);
  ENGINE_FIELD(v, brushRotation);
  ENGINE_FIELD(v, brushTexture);
  ENGINE_FIELD(v, brushColor);
  ENGINE_FIELD(v, brushOpacity);
}

void Brush::UpdateBrush(engine::Vec2 spriteBounds, engine::Vec2 brushPosition, const engine::Mat4& matrix) {
  engine::Material* material = paintMaterial.Get();
  if (!material) return;
  const PaintProperties& ids = Ids();
  material->SetMatrix(ids.trsMatrix, matrix);
  material->SetColor(ids.brushColor, brushColor);
  material->SetTexture(ids.brushTex, brushTexture.Get());
  // Two-component values travel in a four-component vector, with the last two set to 0.
  material->SetVector(ids.spriteBounds, {spriteBounds.x, spriteBounds.y, 0, 0});
  material->SetVector(ids.brushPosition, {brushPosition.x, brushPosition.y, 0, 0});
  material->SetFloat(ids.brushScale, brushScale);
  material->SetFloat(ids.brushRotation, brushRotation);
  material->SetFloat(ids.brushOpacity, brushOpacity);
}

void Brush::ToggleEraser(bool on) {
  // The switch is stored only in the material: UpdateBrush does not touch it, so it lasts across
  // dabs, and brushes that share the material share it too.
  if (engine::Material* material = paintMaterial.Get()) material->SetFloat(Ids().useEraser, on ? 1.0f : 0.0f);
}

ENGINE_REGISTER_TYPE(Brush, "Brush");
