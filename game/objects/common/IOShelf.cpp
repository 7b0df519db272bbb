/*
 * Sets a shelf up through IObject::Init directly, so the basket's own set-up is bypassed, then
 * adds the drop partners.
 */
#include "game/objects/common/IOShelf.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOShelf::Init() {
  IObject::Init();
  id = Core::ID::BASKET;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::CHARACTER_HAND, Core::ID::BOUNDARIES, Core::ID::SIMPLE});
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOShelf, "IOShelf");
