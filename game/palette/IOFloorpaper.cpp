/*
 * Re-skins the room's floor on release and then removes itself. The hub supplies the target
 * through creator.skinnedFloor, so the filter's ids do not choose the surface here. Without a hub
 * or skinned floor the covering is destroyed unused.
 */
#include "game/palette/IOFloorpaper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/IESkinnedFloor.h"
#include "game/palette/IESkinnedWall.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOFloorpaper, "IOFloorpaper");

void IOFloorpaper::Init() {
  IObject::Init();
  id = Core::ID::FLOORPAPER;
  onReleaseFilter.AddInteractors({Core::ID::FLOOR, Core::ID::GROUND, Core::ID::WALL});
  if (engine::Collider2D* touch = touchCollider.Get()) touch->transform().SetLocalScale({1, 1, 1});
}

void IOFloorpaper::OnReleased() {
  if (Core::Systems::InteractiveSystem* hub = GetISystem())
    if (IEntity* surface = hub->creator.skinnedFloor.Get()) OnHandleInteractor(surface);
  // Destruction comes last because the surface still reads this covering's GUID and sprite while
  // handling it.
  GetWorld().Destroy(&Owner());
}

engine::Sprite* IOFloorpaper::GetSprite() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->GetSprite() : nullptr;
}

}  // namespace Core::Entities
