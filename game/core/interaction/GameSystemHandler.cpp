#include "game/core/interaction/GameSystemHandler.h"

#include <nlohmann/json.hpp>

#include "game/core/entities/IEntity.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Systems {

engine::Routine GameSystemHandler::OnSceneLoaded(nlohmann::json, nlohmann::json) { co_return; }

engine::Routine GameSystemHandler::OnSceneUnload(nlohmann::json*) { co_return; }

engine::Vec3 GameSystemHandler::UpdateCamera(engine::Vec3 current) {
  InteractiveSystem* hub = iSystem.Get();
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  if (!scroll) return {current.x, current.y, -50};
  return {scroll->camPosition.x, current.y, -50};
}

engine::Routine GameSystemHandler::OnEnter(ISystemHandler*) { co_return; }

engine::Routine GameSystemHandler::OnExit(ISystemHandler*) { co_return; }

void GameSystemHandler::InitIEntity(Core::Entities::IEntity* entity) {
  if (entity) entity->InitInPlayMode();
}

}  // namespace Core::Systems
