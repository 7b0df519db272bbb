/*
 * Extends the advanced eatable's set-up, which runs first, with three more release partners and
 * the flag that lets the food be cut.
 */
#include "game/bases/locations/IOEatableItem.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Fablewick::DidivurAvuvo {

void IOEatableItem::Init() {
  IOEatableAdvanced::Init();
  onReleaseFilter.AddInteractors({Core::ID::COOKING_POT, Core::ID::CHARACTER_MOUTH, Core::ID::GROUNDSURFACE});
  cutable = true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOEatableItem, "IOEatableItem");
