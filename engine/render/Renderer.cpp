/*
 * Common base of the components that draw: it visits the shared content fields, resolves the
 * sorting layer and manages the material. A material starts out shared; GetMaterial replaces it
 * with a private copy that both references then hold, and OnDestroy passes that copy to the render
 * system. Subclasses multiply MaterialTint into their own colour when they rasterise.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {

void Renderer::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, sortingLayerName);
  ENGINE_FIELD(v, sortingOrder);
  ENGINE_FIELD(v, maskInteraction);
  v.Field("material", sharedMaterial_);
}

void Renderer::OnDestroy() {
  if (Material* own = ownMaterial_.Get()) GetWorld().System<RenderSystem>().DestroyAsset(own);
}

int Renderer::SortingLayerIndex() const {
  const int index = GetWorld().GetContent().Build().SortingLayerIndex(sortingLayerName);
  return index < 0 ? 0 : index;
}

void Renderer::SetSharedMaterial(Material* material) { sharedMaterial_.Reset(material); }

Material* Renderer::GetMaterial() {
  Material* shared = sharedMaterial_.Get();
  // The two references match once a copy has been made and is still in use, so later calls return
  // it instead of copying again.
  if (shared && shared == ownMaterial_.Get()) return shared;
  World& world = GetWorld();
  const Material& base = shared ? *shared : world.System<RenderSystem>().DefaultMaterial();
  Material* own = Material::Create(world, base);
  ownMaterial_.Reset(own);
  sharedMaterial_.Reset(own);
  return own;
}

Bounds Renderer::GetBounds() const { return {Owner().transform().Position(), {}}; }

Color Renderer::MaterialTint() const {
  static const int colorId = Shader::PropertyToID("_Color");
  // With no shared material the tint starts at white, so only the property block can change it.
  Color tint = sharedMaterial_ ? sharedMaterial_->MainColor() : Color::White();
  if (const Color* c = block_.FindColor(colorId)) tint = tint * *c;
  return tint;
}

}  // namespace engine
