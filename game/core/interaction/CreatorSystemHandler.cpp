#include "game/core/interaction/CreatorSystemHandler.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/core/entities/IEntity.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Systems {

void CreatorSystemHandler::VisitFields(engine::FieldVisitor& v) {
  v.Field("trash", trash);
  v.Field("creatorSwitch", creatorSwitch);
}

engine::Routine CreatorSystemHandler::OnSceneLoaded(nlohmann::json, nlohmann::json) {
  isActive_ = true;
  co_return;
}

engine::Routine CreatorSystemHandler::OnSceneUnload(nlohmann::json*) { co_return; }

engine::Vec3 CreatorSystemHandler::UpdateCamera(engine::Vec3 current) {
  InteractiveSystem* hub = iSystem.Get();
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  if (!scroll) return {current.x, current.y, -50};
  return {scroll->camPosition.x, current.y, -50};
}

engine::Routine CreatorSystemHandler::OnEnter(ISystemHandler*) {
  if (auto* area = trash.Get()) area->SetActive(true);
  co_return;
}

engine::Routine CreatorSystemHandler::OnExit(ISystemHandler*) {
  if (auto* area = trash.Get()) area->SetActive(false);
  co_return;
}

void CreatorSystemHandler::InitIEntity(Core::Entities::IEntity* entity) {
  if (entity) entity->InitInCreateMode();
}

bool CreatorSystemHandler::OnBack() {
  isActive_ = false;
  return true;
}

}  // namespace Core::Systems
