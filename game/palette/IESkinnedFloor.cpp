/*
 * Shows an applied covering by giving its sprite to the floor's renderer, and remembers it by
 * template GUID. Saving hands that GUID to SkinnedSurface on top of what IEntity records, and
 * loading looks under the same "floorpaper" key. Init must run before a covering arrives, because
 * the renderer is looked up there.
 */
#include "game/palette/IESkinnedFloor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/palette/IOFloorpaper.h"
#include "game/palette/SkinnedSurface.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IESkinnedFloor, "IESkinnedFloor");

void IESkinnedFloor::Init() {
  id = Core::ID::FLOOR;
  renderer = GetComponent<engine::SpriteRenderer>();
}

bool IESkinnedFloor::OnHandleInteractee(IObject* interactee) {
  auto* covering = dynamic_cast<IOFloorpaper*>(interactee);
  if (!covering || covering->id != Core::ID::FLOORPAPER) return IEntity::OnHandleInteractee(interactee);
  currentFloorpaperGuid = covering->TemplateGuid();
  GetWorld().GetLog().Infof("{} covered with the floor covering {}", Owner().Name(), currentFloorpaperGuid);
  // Without a renderer the GUID set above still stays, so the covering is recorded even though
  // nothing changes on screen.
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetSprite(covering->GetSprite());
  return true;
}

nlohmann::ordered_json IESkinnedFloor::ToJSON(nlohmann::ordered_json node) {
  return SkinnedSurface::Record(IEntity::ToJSON(std::move(node)), "floorpaper", currentFloorpaperGuid);
}

void IESkinnedFloor::FromJSON(const nlohmann::json& node) { SkinnedSurface::PutOn(*this, node, "floorpaper"); }

}  // namespace Core::Entities
