/*
 * Stores the owner and changes materials for the body-part handlers. A swap gives each renderer a
 * texture on its own material instance, while the way back puts one cached plain sprite material
 * on them all. Null renderers are skipped in both.
 */
#include "game/characters/SkinHandler.h"

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/storage/AssetLoader.h"

namespace Core::Entities::Character_2 {

void SkinHandler::Init(CharacterBehaviour* owner) { character = owner; }

void SkinHandler::SwapTexture(Renderers renderers, engine::Material* material, engine::Texture* texture) {
  for (engine::SpriteRenderer* renderer : renderers) {
    if (!renderer) continue;
    // The shared material must be set first, since the instance fetched next derives from it and
    // would otherwise lose the texture.
    renderer->SetSharedMaterial(material);
    if (engine::Material* own = renderer->GetMaterial()) own->SetTexture("_ChangedTexture", texture);
  }
}

void SkinHandler::SwapToDefault(Renderers renderers) {
  // The first non-null renderer supplies the world to create the material in; later calls reuse
  // it.
  if (!defaultMaterial)
    for (engine::SpriteRenderer* renderer : renderers)
      if (renderer) {
        defaultMaterial = engine::Material::Create(renderer->GetWorld(), "Sprites/Default");
        break;
      }
  for (engine::SpriteRenderer* renderer : renderers)
    if (renderer) renderer->SetSharedMaterial(defaultMaterial.Get());
}

}  // namespace Core::Entities::Character_2
