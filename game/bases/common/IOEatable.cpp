/*
 * Sets up food on top of an ordinary prop: the prop's Init runs first, then the id becomes EATABLE
 * and the food's partners join the release filter.
 */
#include "game/bases/common/IOEatable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOEatable::Init() {
  IOSimple::Init();
  id = Core::ID::EATABLE;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER_MOUTH, Core::ID::SIMPLE_PLATE, Core::ID::FOUR_LEGGED_MOUTH,
                                  Core::ID::CAT_MOUTH, Core::ID::UTENSILS, Core::ID::COLDRON, Core::ID::OVEN,
                                  Core::ID::GROUNDSURFACE});
}

// The object is deactivated, not destroyed.
void IOEatable::OnConsume() { Owner().SetActive(false); }

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOEatable, "IOEatable");
