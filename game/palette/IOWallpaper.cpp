#include "game/palette/IOWallpaper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOWallpaper, "IOWallpaper");

void IOWallpaper::Init() {
  IObject::Init();
  id = Core::ID::WALLPAPER;
  onReleaseFilter.AddInteractors({Core::ID::WALL, Core::ID::GROUND});
}

engine::Sprite* IOWallpaper::GetSprite() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->GetSprite() : nullptr;
}

}  // namespace Core::Entities
