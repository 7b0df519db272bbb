#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Rect.h"

namespace engine {

class Material;
class RasterTarget;

// Where a renderer shows relative to the sprite masks of its scope.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Something the rasteriser draws: its place in the drawing order (sorting layer, order in layer),
// its material and per-renderer values. Drawing order: sorting layer index, then order in layer, then
// farther first (greater z), then instance id; renderers under a SortingGroup draw together at the
// group's place.
class Renderer : public Component {
 public:
  // Content fields (keys as named):
  std::string sortingLayerName = "Default";  // a sorting layer of the build; unknown: the first
  int sortingOrder = 0;  // order within the layer, higher draws later (on top)
  MaskInteraction maskInteraction = MaskInteraction::None;  // 0 none, 1 inside masks only, 2 outside only

  void VisitFields(FieldVisitor& v) override;
  void OnDestroy() override;

  // Index of the sorting layer in the build list; an unknown name counts as the first layer.
  int SortingLayerIndex() const;
  void SetSortingLayer(std::string name) { sortingLayerName = std::move(name); }
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  // The material several renderers may share; nullptr: the default sprite material.
  Material* SharedMaterial() const { return sharedMaterial_.Get(); }
  void SetSharedMaterial(Material* material);
  // This renderer's own material: on first use a copy of the shared one, which then becomes the shared
  // material too (changes to it show on this renderer only).
  Material* GetMaterial();
  void SetMaterial(Material* material) { SetSharedMaterial(material); }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.Empty(); }

  // World-space box around what the renderer draws (zero size at its position when it draws nothing).
  virtual Bounds GetBounds() const;
  // Draws into the target; called in drawing order by the rasteriser.
  virtual void Rasterize(RasterTarget& target) const = 0;

 protected:
  // Material colour ("_Color") times the block's "_Color", when set.
  Color MaterialTint() const;

 private:
  // Content fields:
  Ref<Material> sharedMaterial_;  // (key "material") none: the default sprite material

  // Run-time state:
  Ref<Material> ownMaterial_;  // the copy made by GetMaterial, freed with this renderer
  MaterialPropertyBlock block_;
};

}  // namespace engine
