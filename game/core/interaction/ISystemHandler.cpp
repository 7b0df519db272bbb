/*
 * A switch with no next handler does nothing, and without a live hub both transitions run but no
 * entity is initialised. Entities are gathered as refs after the transitions, so one destroyed
 * during the pass is skipped.
 */
#include "game/core/interaction/ISystemHandler.h"

#include "game/core/entities/IEntity.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Systems {

engine::Routine ISystemHandler::SwitchTo(ISystemHandler* next) {
  if (!next) co_return;
  co_await OnExit(next);
  co_await next->OnEnter(this);
  InteractiveSystem* hub = iSystem.Get();
  if (!hub) co_return;
  std::vector<engine::Ref<Core::Entities::IEntity>> entities;
  for (auto* e : hub->Owner().GetComponentsInChildren<Core::Entities::IEntity>()) entities.emplace_back(e);
  for (auto& e : entities)
    if (auto* entity = e.Get()) next->InitIEntity(entity);
}

}  // namespace Core::Systems
