/*
 * Offers itself to the hub's skinned wall when let go, then destroys its scene object whether or
 * not a wall was there. The wall takes the sprite and template GUID, so the wallpaper need not
 * outlive the release.
 */
#include "game/palette/IOWallpaper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/IESkinnedFloor.h"
#include "game/palette/IESkinnedWall.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOWallpaper, "IOWallpaper");

void IOWallpaper::Init() {
  IObject::Init();
  id = Core::ID::WALLPAPER;
  onReleaseFilter.AddInteractors({Core::ID::WALL, Core::ID::GROUND});
}

void IOWallpaper::OnReleased() {
  if (Core::Systems::InteractiveSystem* hub = GetISystem())
    if (IEntity* surface = hub->creator.skinnedWall.Get()) OnHandleInteractor(surface);
  GetWorld().Destroy(&Owner());
}

// Returns the renderer's current sprite without checking it, so the result can be null even with a
// renderer.
engine::Sprite* IOWallpaper::GetSprite() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->GetSprite() : nullptr;
}

}  // namespace Core::Entities
