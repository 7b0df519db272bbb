#include "game/palette/IOFloorpaper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOFloorpaper, "IOFloorpaper");

void IOFloorpaper::Init() {
  IObject::Init();
  id = Core::ID::FLOORPAPER;
  onReleaseFilter.AddInteractors({Core::ID::FLOOR, Core::ID::GROUND, Core::ID::WALL});
  if (engine::Collider2D* touch = touchCollider.Get()) touch->transform().SetLocalScale({1, 1, 1});
}

engine::Sprite* IOFloorpaper::GetSprite() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->GetSprite() : nullptr;
}

}  // namespace Core::Entities
