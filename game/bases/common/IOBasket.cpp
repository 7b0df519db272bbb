/*
 * Gives a container the basket's id and adds six target ids to its release filter, after the base
 * set-up has run.
 */
#include "game/bases/common/IOBasket.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOBasket::Init() {
  IObject::Init();
  id = Core::ID::BASKET;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL, Core::ID::GROUNDSURFACE, Core::ID::CHARACTER_HAND,
                                  Core::ID::BOUNDARIES, Core::ID::SIMPLE});
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBasket, "IOBasket");
